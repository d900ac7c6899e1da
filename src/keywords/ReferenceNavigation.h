#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// The items of the line-number list for a reference list "10,20,150".
std::vector<std::string> SplitReferenceList(std::string_view ref);

// A range of the listing, in characters (one per byte, a line break counts one).
struct TextRange {
    std::size_t start;
    std::size_t length;
};

// Finds the line of listing that starts with lineNumber and a blank, then the
// first occurrence of name from that line's start on (which may stand earlier
// on the line than the keyword itself, inside a string). Nothing when no line
// starts so or the name does not occur after it.
std::optional<TextRange> FindKeywordOnLine(std::string_view listing, std::string_view lineNumber,
                                           std::string_view name);

}  // namespace quillon
