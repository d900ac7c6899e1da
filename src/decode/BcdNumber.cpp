#include "BcdNumber.h"

#include <string>

#include "../shared/AsciiText.h"

namespace quillon {

int ReadBcdExponent(ProgramReader& reader, ListingBuilder& builder) {
    int x = reader.ReadProgramByte();
    if (x & 0x80) {
        builder.AppendText("-");
        x &= 0x7F;
    }
    return x - 64;
}

void FormatBcdNumber(ProgramReader& reader, int mantissaBytes, ListingBuilder& builder) {
    const int e = ReadBcdExponent(reader, builder);
    const int count = 2 * mantissaBytes;
    char digits[14];
    bool allZero = true;
    for (int i = 0; i < mantissaBytes; ++i) {
        const int byte = reader.ReadProgramByte();
        // A nibble above 9 is no decimal digit, but shown as a letter it stays readable.
        digits[2 * i] = HexDigits[byte >> 4];
        digits[2 * i + 1] = HexDigits[byte & 15];
        allZero = allZero && byte == 0;
    }
    if (allZero) {
        builder.AppendText("0");
        return;
    }
    // 0.d1d2... x 10^e: the point goes after e digits while they fit; outside
    // that range one digit stands before the point and an exponent follows.
    const bool exponentForm = e < 0 || e > count;
    const int point = exponentForm ? 1 : e;
    std::string text(digits, static_cast<std::size_t>(point));
    text.push_back('.');
    int last = count;
    while (last > point && digits[last - 1] == '0') --last;
    if (last == point && count > point)
        text.pop_back();  // only zeros followed the point: drop it with them
    else
        text.append(digits + point, static_cast<std::size_t>(last - point));
    if (mantissaBytes == 3 && text.find('.') == std::string::npos && text.size() > 4)
        text.push_back('!');
    builder.AppendText(text);
    if (exponentForm) builder.AppendExponent(e - 1);
}

}  // namespace quillon
