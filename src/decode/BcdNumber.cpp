#include "BcdNumber.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "NumberText.h"
#include "keywords/ProgramCodes.h"
#include "shared/AsciiText.h"

namespace quillon {

char* WriteBcdNumber(char* to, const unsigned char* constant, int mantissaBytes) {
    const int x = constant[0];
    if (x & codes::BcdSignBit) *to++ = '-';
    const int e = (x & ~codes::BcdSignBit) - codes::BcdExponentBias;
    const int count = 2 * mantissaBytes;
    // Room for a copy of 16 from any digit: both parts are copied whole and
    // only their own length is kept.
    char digits[32] = {};
    // The mantissa's nibbles, its last digit lowest.
    std::uint64_t mantissa = 0;
    for (int i = 0; i < mantissaBytes; ++i) {
        const int byte = constant[1 + i];
        // A nibble above 9 is no decimal digit, but shown as a letter it stays readable.
        digits[2 * i] = HexDigits[byte >> 4];
        digits[2 * i + 1] = HexDigits[byte & 15];
        mantissa = mantissa << 8 | static_cast<std::uint64_t>(byte);
    }
    if (mantissa == 0) {
        *to++ = '0';
        return to;
    }
    // 0.d1d2... x 10^e: the point goes after e digits while they fit; outside
    // that range one digit stands before the point and an exponent follows.
    const bool exponentForm = e < 0 || e > count;
    const int point = exponentForm ? 1 : e;
    std::memcpy(to, digits, 16);
    to += point;
    // The digits up to the last that is not 0, or up to the point.
    const int last = std::max(point, count - std::countr_zero(mantissa) / 4);
    // Only zeros after the point: neither they nor the point are shown, unless
    // the digits end at the point.
    const bool pointShown = last > point || count == point;
    if (pointShown) {
        *to++ = '.';
        std::memcpy(to, digits + point, 16);
        to += last - point;
    } else if (mantissaBytes == 3 && point > 4) {
        *to++ = '!';
    }
    if (exponentForm) {
        *to++ = 'E';
        to = WriteSignedDecimal(to, e - 1);
    }
    return to;
}

void AppendBcdNumber(ProgramByteReader& reader, int mantissaBytes, ListingBuilder& builder,
                     BcdWriter write) {
    unsigned char constant[8];
    for (int i = 0; i <= mantissaBytes; ++i)
        constant[i] = static_cast<unsigned char>(reader.ReadProgramByte());
    char text[MaxBcdWrite];
    builder.AppendText(std::string_view(
        text, static_cast<std::size_t>(write(text, constant, mantissaBytes) - text)));
}

}  // namespace quillon
