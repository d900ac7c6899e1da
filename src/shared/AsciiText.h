#pragma once

#include <string>
#include <string_view>

namespace quillon {

// The hexadecimal digits by value, upper case as MSX-BASIC writes them.
inline constexpr char HexDigits[] = "0123456789ABCDEF";

// A 16-bit address as four hexadecimal digits (8001), as a debugger shows it.
inline std::string HexWord(unsigned value) {
    std::string text(4, '0');
    for (int i = 3; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = HexDigits[value & 15];
    return text;
}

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
