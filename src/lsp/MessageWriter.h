#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillon {

// The header the base protocol puts before a body of length bytes, and the
// body with it.
std::string MessageHeader(std::size_t length);
std::string FramedMessage(std::string_view body);

}  // namespace quillon
