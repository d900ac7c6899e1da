#include "StringToInteger.h"

namespace quillon {

namespace {

bool IsWhiteSpace(unsigned char c) {
    return c == ' ' || (c >= 9 && c <= 13);
}

int DigitValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 99;
}

}  // namespace

std::int32_t StringToInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsWhiteSpace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint32_t base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i < text.size() && text[i] == '%') {
        base = 2;
        ++i;
    }
    std::uint32_t value = 0;  // unsigned so that overflow wraps instead of being undefined
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(static_cast<unsigned char>(text[i]));
        if (digit >= static_cast<int>(base)) break;
        value = value * base + static_cast<std::uint32_t>(digit);
    }
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

}  // namespace quillon
