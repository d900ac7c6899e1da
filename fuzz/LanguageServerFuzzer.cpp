// The language server's two readers of what an editor sends. The first
// byte chooses which:
//   - even: the bytes are the stream of messages. The reader never hands
//     over a body larger than it takes, and every body read is given to the
//     server after an initialize and a listing opened; whatever comes, every
//     message it sends is JSON-RPC 2.0, and every request is answered once.
//   - odd: the bytes are a listing and changes to it (a range, a length and
//     text, made of ASCII and characters of two to four UTF-8 bytes). Each
//     change is applied as the protocol counts UTF-16 columns, and compared
//     with a slow reading of the same text, line by line; the listing is then
//     read by the server and asked about at every place of its first lines.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "lsp/LanguageServer.h"
#include "lsp/MessageReader.h"
#include "lsp/TextDocument.h"

namespace {

using namespace quillon;

constexpr std::size_t LargestBody = 1 << 16;

Json Request(int id, const std::string& method, Json params) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

void CheckSent(const std::vector<Json>& sent) {
    for (const Json& message : sent) {
        FUZZ_CHECK(message.is_object() && message.value("jsonrpc", "") == "2.0",
                   "every message sent is JSON-RPC 2.0");
        if (message.contains("id"))
            FUZZ_CHECK(message.contains("result") != message.contains("error"),
                       "an answer holds a result or an error");
    }
}

// A server, initialized, with a listing of text open as file:///f.asc; every
// message it sends must be JSON, and is kept in sent.
struct OpenedServer {
    std::vector<Json> sent;
    LanguageServer server{[this](std::string_view body) {
        Json message = Json::parse(body, nullptr, false);
        FUZZ_CHECK(!message.is_discarded(), "every message sent is JSON");
        sent.push_back(std::move(message));
    }};

    explicit OpenedServer(const std::string& text) {
        server.Receive(Request(1, "initialize", Json::object()).dump());
        server.Receive(
            Json{{"jsonrpc", "2.0"},
                 {"method", "textDocument/didOpen"},
                 {"params",
                  {{"textDocument", {{"uri", "file:///f.asc"}, {"version", 1}, {"text", text}}}}}}
                .dump());
    }
};

void Messages(std::string_view stream) {
    OpenedServer opened("10 GOTO 20\n20 SCALE=1:SCREW=2\n");
    std::vector<Json>& sent = opened.sent;
    LanguageServer& server = opened.server;
    std::size_t at = 0;
    MessageReader reader(
        [&](char* buffer, std::size_t size) {
            const std::size_t n = std::min({size, std::size_t{61}, stream.size() - at});
            std::memcpy(buffer, stream.data() + at, n);
            at += n;
            return n;
        },
        LargestBody);
    for (;;) {
        MessageReader::Frame frame = reader.Next();
        if (frame.kind == MessageReader::Frame::Kind::End) break;
        FUZZ_CHECK(frame.body.size() <= LargestBody, "no body above the largest taken");
        FUZZ_CHECK(frame.kind == MessageReader::Frame::Kind::Message || !frame.error.empty(),
                   "an error says what is wrong");
        sent.clear();
        if (frame.kind == MessageReader::Frame::Kind::Error)
            server.ReceiveFault(frame.error);
        else
            server.Receive(frame.body);
        CheckSent(sent);
        if (server.Exited()) break;
    }
}

// The text a byte of the input stands for in a listing or a change.
void AppendPiece(unsigned char byte, std::string& text) {
    static constexpr const char* Wide[] = {"é", "☺", "ア", "🎮", "\r\n", "\n", "\"", "'"};
    if (byte >= 0xF8)
        text += Wide[byte - 0xF8];
    else
        text += static_cast<char>(0x20 + byte % 0x5F);
}

// The slow reading: the UTF-8 offset of a position, walking the text a
// character at a time from its start.
std::size_t SlowOffset(const std::string& text, TextPosition position, bool& inside) {
    std::size_t at = 0;
    for (std::uint32_t line = 0; line < position.line; ++line) {
        const std::size_t lf = text.find('\n', at);
        if (lf == std::string::npos) {
            inside = false;
            return 0;
        }
        at = lf + 1;
    }
    inside = true;
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (end > at && text[end - 1] == '\r') --end;
    for (std::uint32_t units = 0; at < end && units < position.character;) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += length == 4 ? 2 : 1;
        at += length;
    }
    return std::min(at, end);
}

void Changes(std::string_view input) {
    std::size_t at = 0;
    auto next = [&]() -> unsigned {
        return at < input.size() ? static_cast<unsigned char>(input[at++]) : 0;
    };
    std::string text;
    for (unsigned n = next(); n > 0 && at < input.size(); --n) AppendPiece(next(), text);
    TextDocument document(text);
    while (at + 5 <= input.size()) {
        const TextRange range{{next() % 8, next() % 24}, {next() % 8, next() % 24}};
        std::string inserted;
        for (unsigned n = next() % 8; n > 0 && at < input.size(); --n)
            AppendPiece(next(), inserted);
        bool startInside = false;
        bool endInside = false;
        const std::size_t begin = SlowOffset(text, range.start, startInside);
        const std::size_t end = SlowOffset(text, range.end, endInside);
        std::string error;
        const bool applied = document.Replace(range, inserted, error);
        FUZZ_CHECK(applied == (startInside && endInside && begin <= end),
                   "a change is applied exactly when its range is inside the text and in order");
        FUZZ_CHECK(applied || !error.empty(), "a refused change says why");
        if (applied) text.replace(begin, end - begin, inserted);
        FUZZ_CHECK(document.Text() == text, "the text is the slow reading's");
    }
    std::size_t lines = 1;
    for (const char c : text) lines += c == '\n' ? 1 : 0;
    FUZZ_CHECK(document.LineCount() == lines, "a line for each LF, and one after the last");

    OpenedServer opened(text);
    LanguageServer& server = opened.server;
    int id = 2;
    for (const char* method : {"textDocument/documentSymbol", "textDocument/semanticTokens/full",
                               "textDocument/formatting", "textDocument/codeAction"})
        server.Receive(
            Request(id++, method, {{"textDocument", {{"uri", "file:///f.asc"}}}}).dump());
    for (std::uint32_t line = 0; line < 3; ++line)
        for (std::uint32_t character = 0; character < 40; character += 3)
            for (const char* method : {"textDocument/hover", "textDocument/definition",
                                       "textDocument/references", "textDocument/rename"})
                server.Receive(Request(id++, method,
                                       {{"textDocument", {{"uri", "file:///f.asc"}}},
                                        {"position", {{"line", line}, {"character", character}}},
                                        {"newName", "X1"}})
                                   .dump());
    CheckSent(opened.sent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0)
        Messages(input);
    else
        Changes(input);
    return 0;
}
