#pragma once

#include <string>
#include <string_view>

namespace quillon {

// The hexadecimal digits by value, upper case as MSX-BASIC writes them.
inline constexpr char HexDigits[] = "0123456789ABCDEF";

// a-z as A-Z, every other byte as it is: MSX-BASIC keywords and MSX-DOS file
// names know no other letters.
constexpr char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The same for a byte read as unsigned, as the tokenized program's readers do.
constexpr char AsciiUpper(unsigned char c) {
    return AsciiUpper(static_cast<char>(c));
}

inline std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = AsciiUpper(c);
    return upper;
}

}  // namespace quillon
