#include "ServerStreams.h"

#include <unistd.h>

#include <cerrno>

#include "LanguageServer.h"
#include "MessageReader.h"
#include "MessageWriter.h"
#include "shared/DescriptorWrite.h"

namespace quillon {

int ServeLanguage(int in, int out) {
    bool writable = true;
    // The header and the body go out apart: a large body is not copied.
    LanguageServer server([&](std::string_view body) {
        if (writable) writable = WriteAll(out, MessageHeader(body.size())) == 0;
        if (writable) writable = WriteAll(out, body) == 0;
    });
    MessageReader reader([in](char* buffer, std::size_t size) -> std::size_t {
        for (;;) {
            const ssize_t got = ::read(in, buffer, size);
            if (got >= 0) return static_cast<std::size_t>(got);
            if (errno != EINTR) return 0;
        }
    });
    while (!server.Exited() && writable) {
        MessageReader::Frame frame = reader.Next();
        if (frame.kind == MessageReader::Frame::Kind::End) break;
        if (frame.kind == MessageReader::Frame::Kind::Error)
            server.ReceiveFault(frame.error);
        else
            server.Receive(frame.body);
    }
    // The editor closing the stream without exit is an exit without shutdown.
    return server.Exited() ? server.ExitStatus() : 1;
}

}  // namespace quillon
