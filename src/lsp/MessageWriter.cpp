#include "MessageWriter.h"

namespace quillon {

std::string MessageHeader(std::size_t length) {
    return "Content-Length: " + std::to_string(length) + "\r\n\r\n";
}

std::string FramedMessage(std::string_view body) {
    return MessageHeader(body.size()).append(body);
}

}  // namespace quillon
