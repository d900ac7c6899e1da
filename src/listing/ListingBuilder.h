#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ListingArea.h"

namespace quillon {

// Collects the pieces of one listing line in PendingLine and hands the
// finished line to the listing area.
class ListingBuilder {
  public:
    explicit ListingBuilder(ListingArea& area) : area_(area) {}

    // The line under construction; empty again after every end of line.
    std::string PendingLine;

    void AppendText(std::string_view text) { PendingLine.append(text); }
    // The character whose code is code.
    void AppendChar(int code) { PendingLine.push_back(static_cast<char>(code)); }
    void AppendDecimal(std::int64_t value);
    // "&H" and the low 16 bits of value in upper-case hexadecimal, without
    // leading zeros: &H0, &HABC, &HFFFF.
    void AppendHex(std::uint32_t value);
    // "E" and the exponent of a constant in exponent form.
    void AppendExponent(std::int64_t exponent) {
        PendingLine.push_back('E');
        AppendDecimal(exponent);
    }
    // Adds text and LF, hands the whole line to the listing area and starts
    // the next one.
    void EndLine(std::string_view text = {});

  private:
    ListingArea& area_;
};

// n in decimal with a "," between every group of three digits: 1,234,567.
std::string FormatCount(std::int64_t n);

}  // namespace quillon
