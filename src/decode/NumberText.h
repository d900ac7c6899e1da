#pragma once

#include <cstdint>
#include <cstring>

#include "shared/AsciiText.h"

namespace quillon {

// The plain number forms of a listing, written at to; each returns the end
// of what it wrote, at most 12 bytes.

namespace number_text {

struct DigitPairTable {
    char pairs[200] = {};
    constexpr DigitPairTable() {
        for (int i = 0; i < 100; ++i) {
            pairs[2 * i] = static_cast<char>('0' + i / 10);
            pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
    }
};
// "00" to "99": a line number takes three table reads instead of five divisions.
inline constexpr DigitPairTable DigitPairs{};

}  // namespace number_text

inline int DecimalDigits(std::uint32_t value) {
    int digits = 1;
    for (; value >= 10000; value /= 10000) digits += 4;
    if (value >= 1000) return digits + 3;
    if (value >= 100) return digits + 2;
    return value >= 10 ? digits + 1 : digits;
}

inline char* WriteDecimal(char* to, std::uint32_t value) {
    char* const end = to + DecimalDigits(value);
    char* p = end;
    while (value >= 100) {
        p -= 2;
        std::memcpy(p, number_text::DigitPairs.pairs + 2 * (value % 100), 2);
        value /= 100;
    }
    if (value >= 10)
        std::memcpy(p - 2, number_text::DigitPairs.pairs + 2 * value, 2);
    else
        p[-1] = static_cast<char>('0' + value);
    return end;
}

inline char* WriteSignedDecimal(char* to, std::int32_t value) {
    if (value >= 0) return WriteDecimal(to, static_cast<std::uint32_t>(value));
    *to++ = '-';
    return WriteDecimal(to, 0u - static_cast<std::uint32_t>(value));
}

// "&H" and the low 16 bits of value in upper-case hexadecimal, without
// leading zeros: &H0, &HABC, &HFFFF.
inline char* WriteHex(char* to, std::uint32_t value) {
    *to++ = '&';
    *to++ = 'H';
    value &= 0xFFFF;
    int shift = 12;
    while (shift > 0 && ((value >> shift) & 15) == 0) shift -= 4;
    for (; shift >= 0; shift -= 4) *to++ = HexDigits[(value >> shift) & 15];
    return to;
}

// "&O" and the word in octal digits without leading zeros.
inline char* WriteOctal(char* to, std::uint16_t value) {
    *to++ = '&';
    *to++ = 'O';
    int shift = 15;
    while (shift > 0 && ((value >> shift) & 7) == 0) shift -= 3;
    for (; shift >= 0; shift -= 3) *to++ = static_cast<char>('0' + ((value >> shift) & 7));
    return to;
}

}  // namespace quillon
