#pragma once

#include <cstdint>
#include <string_view>

namespace quillon {

// Reads the line number of an ASCII listing line and the values of Quillon.ini:
// leading white space, an optional sign, then "$" hex, "%" binary or decimal
// digits up to the first character that does not fit, so that "10PRINT" reads
// as 10. No digits give 0; the result wraps like a signed 32-bit register.
std::int32_t StringToInteger(std::string_view text);

}  // namespace quillon
