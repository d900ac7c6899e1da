// Renders arbitrary BCD constants. Bit 0 of the first byte picks single or
// double precision, bit 1 MSX-BASIC's own LIST form instead of the viewer's;
// the rest is the constant as it follows its token byte. Where the constant is
// one the form covers (decimal digits; for the viewer exponents 0 to 19), the
// text is parsed back and must stand for the same value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "decode/BcdNumber.h"
#include "decode/MsxNumberRendering.h"

namespace {

using namespace quillon;

// A decimal value as significant digits (no leading or trailing zeros) and the
// exponent that makes it 0.digits x 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
    bool operator==(const Decimal&) const = default;
};

Decimal Normalized(std::string digits, int exponent) {
    while (!digits.empty() && digits.front() == '0') {
        digits.erase(0, 1);
        --exponent;
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return {digits, exponent};
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

struct Digits {
    std::string before;
    bool point = false;
    std::string after;
};

// The "digits [. digits]" part of a constant's text from i on; i ends after it.
Digits ReadDigits(const std::string& text, std::size_t& i) {
    Digits d;
    while (i < text.size() && IsDigit(text[i])) d.before.push_back(text[i++]);
    if (i < text.size() && text[i] == '.') {
        d.point = true;
        ++i;
        while (i < text.size() && IsDigit(text[i])) d.after.push_back(text[i++]);
    }
    return d;
}

// MSX-BASIC's form: [-] digits [. digits] [E sign two digits] [! or #], with
// "0" for zero.
void CheckMsxText(const std::string& text, int n, int exponentByte, const std::string& mantissa) {
    const bool isDouble = n == 7;
    const bool zero = exponentByte == 0 || mantissa.find_first_not_of('0') == std::string::npos;
    if (zero) {
        FUZZ_CHECK(text == (isDouble ? "0#" : "0!"), "zero is 0 with its type mark");
        return;
    }
    const bool negative = (exponentByte & 0x80) != 0;
    FUZZ_CHECK((text.front() == '-') == negative, "a sign shows exactly for a negative value");
    if (mantissa.find_first_not_of("0123456789") != std::string::npos) return;
    std::size_t i = negative ? 1 : 0;
    const auto [before, point, after] = ReadDigits(text, i);
    int shown = 0;
    const bool exponentForm = i < text.size() && text[i] == 'E';
    if (exponentForm) {
        FUZZ_CHECK(i + 4 <= text.size() && (text[i + 1] == '+' || text[i + 1] == '-') &&
                       IsDigit(text[i + 2]) && IsDigit(text[i + 3]),
                   "an exponent is E, a sign and two digits");
        shown = (text[i + 2] - '0') * 10 + (text[i + 3] - '0');
        if (text[i + 1] == '-') shown = -shown;
        i += 4;
    }
    const char mark = isDouble ? '#' : '!';
    const bool marked = i < text.size() && text[i] == mark;
    if (marked) ++i;
    FUZZ_CHECK(i == text.size(), "a constant is [-]digits[.digits][E+dd][mark]");
    FUZZ_CHECK(!before.empty() || !after.empty(), "a constant has digits");
    FUZZ_CHECK(after.empty() || after.back() != '0', "no trailing zero after the point");
    FUZZ_CHECK(!point || !after.empty(), "no point without digits after it");
    FUZZ_CHECK(marked == (isDouble ? !exponentForm : !exponentForm && !point),
               "the type mark stands where the text would not keep the type");
    FUZZ_CHECK(Normalized(before + after, static_cast<int>(before.size()) + shown) ==
                   Normalized(mantissa, (exponentByte & 0x7F) - 64),
               "the text stands for the constant's value");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int n = (data[0] & 1) ? 7 : 3;
    const std::string_view constant(reinterpret_cast<const char*>(data + 1), size - 1);

    const bool msx = (data[0] & 2) != 0;
    StringListingArea area;
    ListingBuilder builder(area);
    BufferedFile source = BufferedFile::OverBytes(constant);
    ProgramByteReader reader(source);
    if (msx)
        FormatMsxBcdNumber(reader, n, builder);
    else
        FormatBcdNumber(reader, n, builder);
    const std::string text = builder.PendingLine;

    const auto used = static_cast<std::size_t>(source.Offset());
    FUZZ_CHECK(used == std::min<std::size_t>(constant.size(), 1 + n),
               "a constant takes its exponent byte and mantissa, no more");
    FUZZ_CHECK(area.text.empty(), "a constant never ends the line");
    FUZZ_CHECK(!text.empty(), "a constant always shows something");

    auto byte = [&](std::size_t i) -> int {
        return i < constant.size() ? static_cast<unsigned char>(constant[i]) : 0;
    };
    const bool negative = (byte(0) & 0x80) != 0;
    const int e = (byte(0) & 0x7F) - 64;
    std::string mantissa;
    for (int i = 1; i <= n; ++i) {
        mantissa.push_back(static_cast<char>('0' + (byte(i) >> 4)));
        mantissa.push_back(static_cast<char>('0' + (byte(i) & 15)));
    }
    if (msx) {
        CheckMsxText(text, n, byte(0), mantissa);
        return 0;
    }
    FUZZ_CHECK((text.front() == '-') == negative, "a sign shows exactly for a negative constant");

    const bool decimalDigits = mantissa.find_first_not_of("0123456789") == std::string::npos;
    if (!decimalDigits || e < 0 || e > 19 || mantissa.find_first_not_of('0') == std::string::npos)
        return 0;  // beyond the constants MSX-BASIC writes: only the checks above hold

    // [-] digits [. digits] [!] [E exponent]
    std::size_t i = negative ? 1 : 0;
    const auto [before, point, after] = ReadDigits(text, i);
    const bool bang = i < text.size() && text[i] == '!';
    if (bang) ++i;
    int shown = 0;
    const bool exponentForm = i < text.size() && text[i] == 'E';
    if (exponentForm) {
        ++i;
        FUZZ_CHECK(i < text.size() && text[i] != '0', "an exponent has no sign, no leading zero");
        while (i < text.size() && IsDigit(text[i])) shown = shown * 10 + (text[i++] - '0');
    }
    FUZZ_CHECK(i == text.size(), "a constant is [-]digits[.digits][!][Eexponent]");
    FUZZ_CHECK(!before.empty() || !after.empty(), "a constant has digits");
    FUZZ_CHECK(exponentForm == (e > 2 * n),
               "the exponent form is for values the places cannot hold");
    if (exponentForm)
        FUZZ_CHECK(before.size() == 1, "the exponent form has one digit before the point");
    else
        FUZZ_CHECK(static_cast<int>(before.size()) == e, "the point stands after e digits");
    FUZZ_CHECK(after.empty() || after.back() != '0', "no trailing zero after the point");
    if (point && after.empty())
        FUZZ_CHECK(!exponentForm && e == 2 * n, "a bare point closes a full set of digits");
    FUZZ_CHECK(bang == (n == 3 && !point && before.size() > 4), "the single-precision mark");

    const int exponent = static_cast<int>(before.size()) + shown;
    FUZZ_CHECK(Normalized(before + after, exponent) == Normalized(mantissa, e),
               "the text stands for the constant's value");
    return 0;
}
