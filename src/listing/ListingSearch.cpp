#include "ListingSearch.h"

#include <algorithm>
#include <functional>

namespace quillon {

namespace {

constexpr unsigned char FoldAsciiCase(unsigned char c) {
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

bool SameIgnoringCase(char a, char b) {
    return FoldAsciiCase(static_cast<unsigned char>(a)) ==
           FoldAsciiCase(static_cast<unsigned char>(b));
}

// The first occurrence of needle starting in [from, to - needle.size()].
std::size_t FirstIn(std::string_view listing, std::string_view needle, std::size_t from,
                    std::size_t to, bool matchCase) {
    if (from > to || to - from < needle.size()) return std::string_view::npos;
    const auto begin = listing.begin() + static_cast<std::ptrdiff_t>(from);
    const auto end = listing.begin() + static_cast<std::ptrdiff_t>(to);
    const auto found =
        matchCase ? std::search(begin, end,
                                std::boyer_moore_horspool_searcher(needle.begin(), needle.end()))
                  : std::search(begin, end, needle.begin(), needle.end(), SameIgnoringCase);
    return found == end ? std::string_view::npos
                        : static_cast<std::size_t>(found - listing.begin());
}

// The last occurrence of needle that starts before before.
std::size_t LastBefore(std::string_view listing, std::string_view needle, std::size_t before,
                       bool matchCase) {
    if (before == 0) return std::string_view::npos;
    const std::size_t to = std::min(listing.size(), before - 1 + needle.size());
    const auto begin = listing.begin();
    const auto end = listing.begin() + static_cast<std::ptrdiff_t>(to);
    const auto found =
        matchCase ? std::find_end(begin, end, needle.begin(), needle.end())
                  : std::find_end(begin, end, needle.begin(), needle.end(), SameIgnoringCase);
    return found == end ? std::string_view::npos : static_cast<std::size_t>(found - begin);
}

// The number at the start of the line at lineStart, or nothing.
std::optional<std::uint32_t> LeadingNumber(std::string_view listing, std::size_t lineStart) {
    std::uint32_t number = 0;
    std::size_t i = lineStart;
    for (; i < listing.size() && listing[i] >= '0' && listing[i] <= '9'; ++i) {
        number = number * 10 + static_cast<std::uint32_t>(listing[i] - '0');
        if (number > 65535) return std::nullopt;
    }
    if (i == lineStart) return std::nullopt;
    return number;
}

}  // namespace

std::optional<TextMatch> FindInListing(std::string_view listing, std::string_view needle,
                                       std::size_t from, SearchDirection direction,
                                       bool matchCase) {
    if (needle.empty() || needle.size() > listing.size()) return std::nullopt;
    from = std::min(from, listing.size());
    std::size_t found;
    if (direction == SearchDirection::Forward) {
        found = FirstIn(listing, needle, from, listing.size(), matchCase);
        if (found != std::string_view::npos) return TextMatch{found, false};
        // Round from the top: a match that straddles from counts here.
        found = FirstIn(listing, needle, 0, std::min(listing.size(), from + needle.size() - 1),
                        matchCase);
    } else {
        found = LastBefore(listing, needle, from, matchCase);
        if (found != std::string_view::npos) return TextMatch{found, false};
        found = LastBefore(listing, needle, listing.size(), matchCase);
    }
    if (found == std::string_view::npos) return std::nullopt;
    return TextMatch{found, true};
}

std::optional<ProgramLine> FindProgramLine(std::string_view listing, std::uint32_t number) {
    std::optional<ProgramLine> best;  // the smallest number >= number so far
    std::optional<ProgramLine> last;  // the last numbered line
    for (std::size_t start = 0; start < listing.size();) {
        std::size_t end = listing.find('\n', start);
        if (end == std::string_view::npos) end = listing.size();
        if (const auto n = LeadingNumber(listing, start)) {
            const ProgramLine line{start, end - start, *n};
            if (*n == number) return line;
            if (*n > number && (!best || *n < best->number)) best = line;
            last = line;
        }
        start = end + 1;
    }
    return best ? best : last;
}

std::optional<std::uint32_t> LineNumberAt(std::string_view listing, std::size_t position) {
    position = std::min(position, listing.size());
    const std::size_t lineStart =
        position == 0 ? 0 : listing.rfind('\n', position - 1) + 1;  // npos + 1 is 0
    return LeadingNumber(listing, lineStart);
}

}  // namespace quillon
