#include "ReferenceNavigation.h"

namespace quillon {

std::vector<std::string> SplitReferenceList(std::string_view ref) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = ref.find(',', start);
        items.emplace_back(ref.substr(start, comma - start));
        if (comma == std::string_view::npos || comma + 1 == ref.size()) break;
        start = comma + 1;
    }
    return items;
}

std::optional<TextRange> FindKeywordOnLine(std::string_view listing, std::string_view lineNumber,
                                           std::string_view name) {
    // Only line starts are tested, and the blank keeps reference 10 from
    // matching a line numbered 100.
    std::size_t lineStart = std::string_view::npos;
    if (listing.size() > lineNumber.size() && listing.substr(0, lineNumber.size()) == lineNumber &&
        listing[lineNumber.size()] == ' ') {
        lineStart = 0;
    } else {
        std::string pattern;
        pattern.reserve(lineNumber.size() + 2);
        pattern += '\n';
        pattern.append(lineNumber);
        pattern += ' ';
        const std::size_t found = listing.find(pattern);
        if (found != std::string_view::npos) lineStart = found + 1;
    }
    if (lineStart == std::string_view::npos) return std::nullopt;
    const std::size_t at = listing.find(name, lineStart);
    if (at == std::string_view::npos) return std::nullopt;
    return TextRange{at, name.size()};
}

}  // namespace quillon
