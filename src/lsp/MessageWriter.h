#pragma once

#include <string>
#include <string_view>

namespace quillon {

// A message's body with the header the base protocol puts before it.
std::string FramedMessage(std::string_view body);

}  // namespace quillon
