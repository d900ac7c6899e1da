#include "NumericConstant.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace quillon {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char* WriteWord(char* out, unsigned value) {
    *out++ = static_cast<char>(value & 0xFF);
    *out++ = static_cast<char>(value >> 8);
    return out;
}

enum class NumberType { Integer, Single, Double };

// A constant's value as 0.d1d2d3... x 10^exponent, its significant digits
// without the zeros before the first of them.
struct DecimalDigits {
    // Beyond the 14 digits of a double the ROM keeps one more, to round from.
    static constexpr int Kept = 15;
    std::uint8_t digits[Kept] = {};
    int count = 0;
    int exponent = 0;

    // Keeps places digits, the next one rounding up from 5 as the ROM's
    // conversions do; those after them are zero again.
    void Round(int places) {
        if (count <= places) return;
        const bool up = digits[places] >= 5;
        for (int i = places; i < count; ++i) digits[i] = 0;
        count = places;
        if (!up) return;
        int i = places - 1;
        while (i >= 0 && digits[i] == 9) digits[i--] = 0;
        if (i >= 0) {
            ++digits[i];
        } else {  // 0.999... rounds to 0.1 x 10^(exponent + 1)
            digits[0] = 1;
            ++exponent;
        }
    }

    bool IsZero() const {
        for (int i = 0; i < count; ++i)
            if (digits[i] != 0) return false;
        return true;
    }

    // The integer part as CINT takes it: the fraction cut off (MSX-BASIC's
    // CINT takes the digits the exponent covers and drops the rest; that %
    // on a constant goes through it is how the conversion is described, not
    // seen on a machine), false when it is above 32767.
    bool IntegerPart(unsigned& value) const {
        value = 0;
        if (exponent > 5) return IsZero();
        for (int i = 0; i < exponent; ++i) value = value * 10 + (i < count ? digits[i] : 0);
        return value <= 32767;
    }
};

// The BCD form: the exponent byte (excess 64, bit 7 the sign, 0 for the value
// zero), then the digits two to a byte. false when the exponent is above what
// the byte holds (Overflow); a value too small for it is zero (the ROM's
// arithmetic gives zero below its range; its input conversion is taken to do
// the same).
bool WriteBcd(char*& out, const DecimalDigits& value, int mantissaBytes) {
    *out++ = static_cast<char>(mantissaBytes == 3 ? codes::SingleConstant : codes::DoubleConstant);
    const bool zero = value.IsZero() || value.exponent < -63;
    if (!zero && value.exponent > 63) return false;
    *out++ = zero ? '\0' : static_cast<char>(value.exponent + codes::BcdExponentBias);
    // The digits past count are zero, up to the 14 of a double.
    static_assert(DecimalDigits::Kept >= 14);
    for (int i = 0; i < mantissaBytes; ++i)
        out[i] =
            zero ? '\0' : static_cast<char>(value.digits[2 * i] << 4 | value.digits[2 * i + 1]);
    out += mantissaBytes;
    return true;
}

// An E that begins ELSE or EQV ends a constant instead of giving its exponent
// (IF A=1ELSE...).
bool StartsElseOrEqv(const char* e, const char* end) {
    auto at = [&](int i, char c) { return e + i < end && Upper(e[i]) == c; };
    return (at(1, 'L') && at(2, 'S') && at(3, 'E')) || (at(1, 'Q') && at(2, 'V'));
}

}  // namespace

ConstantEnd CrunchDecimalConstant(const char* p, const char* end, char* out) {
    // Most constants are integers of up to five digits with nothing after
    // them that could make them another type.
    if (IsDigit(*p)) {
        char* o = out;
        if (const char* next = CrunchShortInteger(p, end, o)) return {next, o, false};
    }
    // The digits before and after the point, with nothing between them:
    // blanks end a constant (whether the ROM's conversion skips blanks
    // between digits, as its character reader does elsewhere, is not
    // established; LIST never writes any there).
    const char* const integerBegin = p;
    while (p < end && IsDigit(*p)) ++p;
    const char* const integerEnd = p;
    const bool point = p < end && *p == '.';
    const char* const fractionBegin = point ? ++p : p;
    while (p < end && IsDigit(*p)) ++p;
    const char* const fractionEnd = p;

    // The significant digits: from the first that is not a leading zero.
    DecimalDigits value;
    const char* first = integerBegin;
    while (first < integerEnd && *first == '0') ++first;
    const auto take = [&value](const char* from, const char* to) {
        const std::ptrdiff_t n =
            std::min<std::ptrdiff_t>(to - from, DecimalDigits::Kept - value.count);
        for (std::ptrdiff_t i = 0; i < n; ++i)
            value.digits[value.count + i] = static_cast<std::uint8_t>(from[i] - '0');
        if (n > 0) value.count += static_cast<int>(n);
    };
    std::ptrdiff_t significant = 0;
    if (first < integerEnd) {
        value.exponent = static_cast<int>(std::min<std::ptrdiff_t>(integerEnd - first, 1000));
        significant = (integerEnd - first) + (fractionEnd - fractionBegin);
        take(first, integerEnd);
        take(fractionBegin, fractionEnd);
    } else {
        const char* f = fractionBegin;
        while (f < fractionEnd && *f == '0') ++f;
        value.exponent = -static_cast<int>(std::min<std::ptrdiff_t>(f - fractionBegin, 1000));
        significant = fractionEnd - f;
        take(f, fractionEnd);
    }
    unsigned integer = 0;
    bool large = integerEnd - first > 5;  // above 32767
    for (const char* d = first; !large && d < integerEnd; ++d)
        integer = integer * 10 + static_cast<unsigned>(*d - '0');
    large = large || integer > 32767;

    // An integer until the value passes 32767 or a point comes; a double from
    // the seventh significant digit on.
    NumberType type = point || large ? NumberType::Single : NumberType::Integer;
    if (significant >= 7) type = NumberType::Double;

    bool toInteger = false;
    if (p < end) {
        const char mark = Upper(*p);
        if (mark == '%') {
            toInteger = true;
            ++p;
        } else if (mark == '!') {
            type = NumberType::Single;
            ++p;
        } else if (mark == '#') {
            type = NumberType::Double;
            ++p;
        } else if ((mark == 'E' && !StartsElseOrEqv(p, end)) || mark == 'D') {
            // D makes a double. E makes a single only of a number that is
            // not one already: the ROM's number reader turns to double
            // precision at the seventh significant digit, before it sees
            // the E. Programs that MSX-BASIC saved itself show it: LIST
            // writes a double of seven digits or more in exponent form with
            // E (-4.1234567890123E+20 in a test program of number forms,
            // 1.2345678901235E+14 and the like in a program of
            // intermediate-code examples), and their files store those as
            // doubles. The number ends after the exponent's digits: a type
            // mark after them is taken as a character of its own (not
            // established on a machine).
            if (mark == 'D') type = NumberType::Double;
            if (type != NumberType::Double) type = NumberType::Single;
            ++p;
            bool negative = false;
            if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
            int exponent = 0;
            for (; p < end && IsDigit(*p); ++p)
                if (exponent < 1000) exponent = exponent * 10 + (*p - '0');
            value.exponent += negative ? -exponent : exponent;
        }
    }

    if (toInteger) {
        unsigned cut = integer;
        if (type != NumberType::Integer && !value.IntegerPart(cut)) return {p, out, true};
        return {p, WriteCrunchedInteger(out, cut), false};
    }
    switch (type) {
        case NumberType::Integer: return {p, WriteCrunchedInteger(out, integer), false};
        case NumberType::Single: value.Round(6); break;
        case NumberType::Double: value.Round(14); break;
    }
    char* const start = out;
    if (!WriteBcd(out, value, type == NumberType::Single ? 3 : 7)) return {p, start, true};
    return {p, out, false};
}

ConstantEnd CrunchRadixConstant(const char* p, const char* end, char* out) {
    const bool hex = Upper(p[1]) == 'H';
    const unsigned base = hex ? 16 : 8;
    p += 2;
    unsigned value = 0;
    bool overflow = false;
    for (; p < end; ++p) {
        const char c = Upper(*p);
        unsigned digit = 0;
        if (IsDigit(c))
            digit = static_cast<unsigned>(c - '0');
        else if (hex && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            break;
        if (digit >= base) break;
        value = value * base + digit;
        if (value > 0xFFFF) {
            overflow = true;
            value &= 0xFFFF;  // the digits are still read, as the ROM reads them
        }
    }
    if (overflow) return {p, out, true};
    *out++ = static_cast<char>(hex ? codes::HexConstant : codes::OctalConstant);
    return {p, WriteWord(out, value), false};
}

}  // namespace quillon
