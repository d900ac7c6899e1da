#include "MsxNumberRendering.h"

#include <cstdint>
#include <string>

namespace quillon {

namespace {

constexpr int DigitPlaces = 14;

// MSX-BASIC prints a nibble by adding it to '0', so one above 9 comes out as
// one of the characters after '9'.
char DigitChar(std::uint8_t nibble) {
    return static_cast<char>('0' + nibble);
}

// Appends digits[from, to) without the zeros at its end.
void AppendTrimmed(std::string& text, const std::uint8_t (&digits)[DigitPlaces], int from, int to) {
    while (to > from && digits[to - 1] == 0) --to;
    for (int i = from; i < to; ++i) text.push_back(DigitChar(digits[i]));
}

// The text of a BCD constant from its sign-and-exponent byte and its 14 digit
// places, one nibble each (a single's last 8 are zeros).
std::string MsxBcdText(int exponent, const std::uint8_t (&digits)[DigitPlaces], bool isDouble) {
    std::string text;
    bool allZero = true;
    for (const std::uint8_t d : digits) allZero = allZero && d == 0;
    if (exponent == 0 || allZero) {
        text = "0";  // an exponent byte 0 is MSX-BASIC's zero, whatever the mantissa
    } else {
        if (exponent & 0x80) text.push_back('-');
        const int e = (exponent & 0x7F) - 64;  // value = 0.d1d2... x 10^e
        if (e >= -1 && e <= DigitPlaces) {
            // Fixed form, 0.01 <= |x| < 1E14, with no 0 before the point.
            for (int i = 0; i < e; ++i) text.push_back(DigitChar(digits[i]));
            text.push_back('.');
            if (e == -1) text.push_back('0');
            AppendTrimmed(text, digits, e < 0 ? 0 : e, DigitPlaces);
            if (text.back() == '.') text.pop_back();
        } else {
            text.push_back(DigitChar(digits[0]));
            text.push_back('.');
            AppendTrimmed(text, digits, 1, DigitPlaces);
            if (text.back() == '.') text.pop_back();
            const int shown = e - 1;
            const int magnitude = shown < 0 ? -shown : shown;
            text.push_back('E');
            text.push_back(shown < 0 ? '-' : '+');
            text.push_back(static_cast<char>('0' + magnitude / 10));
            text.push_back(static_cast<char>('0' + magnitude % 10));
        }
    }
    // MSX-BASIC marks the type wherever the text alone would not keep it:
    // a single without point or exponent, a double without exponent.
    const bool hasExponent = text.find('E') != std::string::npos;
    if (isDouble) {
        if (!hasExponent) text.push_back('#');
    } else if (!hasExponent && text.find('.') == std::string::npos) {
        text.push_back('!');
    }
    return text;
}

}  // namespace

void FormatMsxBcdNumber(ProgramReader& reader, int mantissaBytes, ListingBuilder& builder) {
    const int exponent = reader.ReadProgramByte();
    std::uint8_t digits[DigitPlaces] = {};
    for (int i = 0; i < mantissaBytes; ++i) {
        const int byte = reader.ReadProgramByte();
        digits[2 * i] = static_cast<std::uint8_t>(byte >> 4);
        digits[2 * i + 1] = static_cast<std::uint8_t>(byte & 15);
    }
    builder.AppendText(MsxBcdText(exponent, digits, mantissaBytes == 7));
}

void AppendMsxOctal(ListingBuilder& builder, int word) {
    char digits[6];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + (word & 7));
        word >>= 3;
    } while (word != 0);
    builder.AppendText("&O");
    while (count > 0) builder.AppendChar(digits[--count]);
}

}  // namespace quillon
