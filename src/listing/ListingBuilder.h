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

    // Adds text formatted by mode: " E" exponent, "&H" hexadecimal, "%c" a
    // character by code, "%l" line number and blank, "\n" end of line; any
    // other mode adds the text as it is.
    void AppendListing(std::string_view mode, std::string_view text);

    // The same formats for callers that hold numbers rather than text.
    void AppendText(std::string_view text) { PendingLine.append(text); }
    void AppendChar(int code) { PendingLine.push_back(static_cast<char>(code)); }
    void AppendDecimal(std::int64_t value);
    void AppendHex(std::uint32_t value);
    void AppendLineNumber(std::int64_t number) {
        AppendDecimal(number);
        PendingLine.push_back(' ');
    }
    void AppendExponent(std::int64_t exponent) {
        PendingLine.push_back('E');
        AppendDecimal(exponent);
    }
    void EndLine(std::string_view text = {});

  private:
    ListingArea& area_;
};

// n in decimal with a "," between every group of three digits: 1,234,567.
std::string FormatCount(std::int64_t n);

}  // namespace quillon
