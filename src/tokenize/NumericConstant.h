#pragma once

#include <array>
#include <cstdint>

#include "keywords/ProgramCodes.h"

namespace quillon {

// The constants of a line in the forms MSX-BASIC's cruncher stores them
// (codes::ByteConstant and the other prefixes): a code of its own for 0 to
// 9, a byte for 10 to 255, a word for 256 to 32767, four BCD bytes for a
// single and eight for a double, a word for &H and &O.

struct ConstantEnd {
    const char* next;  // the first character after the constant's text
    char* out;         // the end of its bytes
    bool overflow;     // too large for its type: nothing was written
};

// Reads the decimal constant whose text starts at text (a digit, or a point
// before a digit) as the ROM's numeric input conversion does, type marks (%,
// !, #) and exponents (E, D) included, and writes its bytes at out. end is
// the end of the line.
ConstantEnd CrunchDecimalConstant(const char* text, const char* end, char* out);

// Reads the &H or &O constant at text, which points at the "&" that an H or
// an O (in either case) follows, and writes its bytes at out.
ConstantEnd CrunchRadixConstant(const char* text, const char* end, char* out);

// Reads the line number at text, a digit, as the cruncher reads one after
// GOTO and the other keywords that take them, and writes 0x0E and its word.
// overflow when it is above 65529, the highest line number.
inline ConstantEnd CrunchLineNumber(const char* text, const char* end, char* out) {
    unsigned value = 0;
    for (; text < end && static_cast<unsigned char>(*text - '0') < 10; ++text)
        if (value <= codes::HighestLineNumber)
            value = value * 10 + static_cast<unsigned>(*text - '0');
    if (value > codes::HighestLineNumber) return {text, out, true};
    out[0] = static_cast<char>(codes::LineNumber);
    out[1] = static_cast<char>(value & 0xFF);
    out[2] = static_cast<char>(value >> 8);
    return {text, out + 3, false};
}

namespace constant_detail {
// The characters that, after a constant's digits, continue it or give it a
// type: more digits, a point, a type mark, an exponent.
inline constexpr std::array<bool, 256> ContinuesConstant = [] {
    std::array<bool, 256> continues{};
    for (const char c : {'.', '%', '!', '#', 'E', 'e', 'D', 'd'})
        continues[static_cast<unsigned char>(c)] = true;
    for (char c = '0'; c <= '9'; ++c) continues[static_cast<unsigned char>(c)] = true;
    return continues;
}();
}  // namespace constant_detail

// The smallest of the integer forms that holds value, 0 to 32767, written
// at out; the end of its bytes.
inline char* WriteCrunchedInteger(char* out, unsigned value) {
    if (value < 10) {
        *out++ = static_cast<char>(codes::FirstDigit + value);
    } else if (value < 256) {
        out[0] = static_cast<char>(codes::ByteConstant);
        out[1] = static_cast<char>(value);
        out += 2;
    } else {
        out[0] = static_cast<char>(codes::WordConstant);
        out[1] = static_cast<char>(value & 0xFF);
        out[2] = static_cast<char>(value >> 8);
        out += 3;
    }
    return out;
}

// What CrunchDecimalConstant makes of most constants, without a call: an
// integer of up to five digits, 32767 at most, with nothing after it that
// could make it another type. Its end, its bytes written at out and out moved
// past them; null when the constant at text (a digit) is not such a one, and
// nothing is written.
inline const char* CrunchShortInteger(const char* text, const char* end, char*& out) {
    const char* const last = end - text > 5 ? text + 5 : end;
    const char* p = text;
    unsigned value = 0;
    for (; p < last && static_cast<unsigned char>(*p - '0') < 10; ++p)
        value = value * 10 + static_cast<unsigned>(*p - '0');
    if (value > 32767 ||
        (p < end && constant_detail::ContinuesConstant[static_cast<unsigned char>(*p)]))
        return nullptr;
    out = WriteCrunchedInteger(out, value);
    return p;
}

}  // namespace quillon
