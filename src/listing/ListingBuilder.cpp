#include "ListingBuilder.h"

#include <charconv>

#include "shared/AsciiText.h"

namespace quillon {

void ListingBuilder::AppendDecimal(std::int64_t value) {
    char digits[24];
    if (value < 0) {
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        PendingLine.append(digits, result.ptr);
        return;
    }
    // Line numbers and constants are small: the digits, last first, without
    // the general conversion.
    char* const end = digits + sizeof digits;
    char* p = end;
    auto rest = static_cast<std::uint64_t>(value);
    do {
        *--p = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    PendingLine.append(p, end);
}

void ListingBuilder::AppendHex(std::uint32_t value) {
    PendingLine.append("&H");
    value &= 0xFFFF;
    int shift = 12;
    while (shift > 0 && ((value >> shift) & 15) == 0) shift -= 4;
    for (; shift >= 0; shift -= 4) PendingLine.push_back(HexDigits[(value >> shift) & 15]);
}

void ListingBuilder::EndLine(std::string_view text) {
    // A line made of one piece goes to the area without a stop in PendingLine.
    if (PendingLine.empty()) {
        area_.AppendLine(text);
        return;
    }
    PendingLine.append(text);
    PendingLine.push_back('\n');
    area_.Append(PendingLine);
    PendingLine.clear();
}

std::string FormatCount(std::int64_t n) {
    const std::string digits = std::to_string(n);
    const std::size_t sign = (n < 0) ? 1 : 0;
    std::string out(digits, 0, sign);
    const std::size_t count = digits.size() - sign;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[sign + i]);
    }
    return out;
}

}  // namespace quillon
