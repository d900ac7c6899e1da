#include "MsxNumberRendering.h"

#include <cstdint>

#include "BcdNumber.h"
#include "keywords/ProgramCodes.h"

namespace quillon {

namespace {

constexpr int DigitPlaces = 14;

// MSX-BASIC prints a nibble by adding it to '0', so one above 9 comes out as
// one of the characters after '9' (none of them a point or an E).
char DigitChar(std::uint8_t nibble) {
    return static_cast<char>('0' + nibble);
}

// Writes digits[from, to) without the zeros at its end.
char* WriteTrimmed(char* out, const std::uint8_t (&digits)[DigitPlaces], int from, int to) {
    while (to > from && digits[to - 1] == 0) --to;
    for (int i = from; i < to; ++i) *out++ = DigitChar(digits[i]);
    return out;
}

}  // namespace

char* WriteMsxBcdNumber(char* to, const unsigned char* constant, int mantissaBytes) {
    const int exponent = constant[0];
    std::uint8_t digits[DigitPlaces] = {};  // a single's last 8 places are zeros
    bool allZero = true;
    for (int i = 0; i < mantissaBytes; ++i) {
        const int byte = constant[1 + i];
        digits[2 * i] = static_cast<std::uint8_t>(byte >> 4);
        digits[2 * i + 1] = static_cast<std::uint8_t>(byte & 15);
        allZero = allZero && byte == 0;
    }
    bool hasExponent = false;
    bool hasPoint = false;
    if (exponent == 0 || allZero) {
        *to++ = '0';  // an exponent byte 0 is MSX-BASIC's zero, whatever the mantissa
    } else {
        if (exponent & codes::BcdSignBit) *to++ = '-';
        // value = 0.d1d2... x 10^e
        const int e = (exponent & ~codes::BcdSignBit) - codes::BcdExponentBias;
        if (e >= -1 && e <= DigitPlaces) {
            // Fixed form, 0.01 <= |x| < 1E14, with no 0 before the point.
            for (int i = 0; i < e; ++i) *to++ = DigitChar(digits[i]);
            char* const point = to;
            *to++ = '.';
            if (e == -1) *to++ = '0';
            to = WriteTrimmed(to, digits, e < 0 ? 0 : e, DigitPlaces);
            hasPoint = to != point + 1;
            if (!hasPoint) to = point;
        } else {
            *to++ = DigitChar(digits[0]);
            char* const point = to;
            *to++ = '.';
            to = WriteTrimmed(to, digits, 1, DigitPlaces);
            if (to == point + 1) to = point;
            const int shown = e - 1;
            const int magnitude = shown < 0 ? -shown : shown;
            *to++ = 'E';
            *to++ = shown < 0 ? '-' : '+';
            *to++ = static_cast<char>('0' + magnitude / 10);
            *to++ = static_cast<char>('0' + magnitude % 10);
            hasExponent = true;
        }
    }
    // MSX-BASIC marks the type wherever the text alone would not keep it:
    // a single without point or exponent, a double without exponent.
    if (mantissaBytes == 7) {
        if (!hasExponent) *to++ = '#';
    } else if (!hasExponent && !hasPoint) {
        *to++ = '!';
    }
    return to;
}

void FormatMsxBcdNumber(ProgramByteReader& reader, int mantissaBytes, ListingBuilder& builder) {
    AppendBcdNumber(reader, mantissaBytes, builder, WriteMsxBcdNumber);
}

}  // namespace quillon
