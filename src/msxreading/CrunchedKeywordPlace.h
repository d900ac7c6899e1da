#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "keywords/ReferenceNavigation.h"

namespace quillon {

// The line of an ASCII listing that MSX-BASIC keeps under lineNumber, as its
// LOAD reads the listing: the last one that it takes under that number (a
// later one replaces an earlier, the number alone deletes it, one its cruncher
// refuses changes nothing), indented or not, before an end-of-file mark at a
// line's start. Its range is without its LF; nothing when none is kept.
std::optional<TextRange> FindKeptLine(std::string_view listing, std::int32_t lineNumber);

// Where the keyword tokenId stands on the line numbered lineNumber of an
// ASCII listing read as MSX-BASIC reads it: on the line FindKeptLine finds,
// the first place where its cruncher
// stores that keyword's code, in whatever letter case it is written (? for
// PRINT). Nothing when no line is kept under the number or it holds no such
// keyword.
std::optional<TextRange> FindCrunchedKeyword(std::string_view listing, std::int32_t lineNumber,
                                             int tokenId);

}  // namespace quillon
