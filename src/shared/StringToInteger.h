#pragma once

#include <cstdint>
#include <string_view>

namespace quillon {

// The classic Pascal-style reader used for line numbers and preference values:
// leading white space, an optional sign, then "$" hex, "%" binary or decimal
// digits up to the first character that does not fit. No digits give 0; the
// result wraps like a signed 32-bit register.
std::int32_t StringToInteger(std::string_view text);

}  // namespace quillon
