#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quillon {

// Searching the listing's bytes (ListingText) for the find bar and the jump to
// a line. Positions are byte offsets from 0; the window turns them into its
// own positions.

enum class SearchDirection { Forward, Backward };

struct TextMatch {
    std::size_t start;
    // The search ran off one end of the listing and went on from the other.
    bool wrapped;
};

// The next occurrence of needle: forward, the first one that starts at or
// after from; backward, the last one that starts before from. When there is
// none on that side the search wraps round to the other end. Without
// matchCase, the letters A-Z and a-z match either case; other bytes (which
// are MSX character codes, not Latin-1 letters) only themselves. Nothing for
// an empty needle or one that does not occur at all.
std::optional<TextMatch> FindInListing(std::string_view listing, std::string_view needle,
                                       std::size_t from, SearchDirection direction, bool matchCase);

// A listing line that begins with a BASIC line number.
struct ProgramLine {
    std::size_t start;   // of the line
    std::size_t length;  // without its LF
    std::uint32_t number;
};

// The line whose number is number or, when there is none, the line with the
// smallest number above it; when no line has a greater number, the last
// numbered line. Lines that do not begin with a digit are passed over, and so
// are numbers beyond 65535 (which MSX-BASIC does not store). Nothing when no
// line is numbered.
std::optional<ProgramLine> FindProgramLine(std::string_view listing, std::uint32_t number);

// The number at the start of the line that holds the byte at position, if
// that line begins with one.
std::optional<std::uint32_t> LineNumberAt(std::string_view listing, std::size_t position);

}  // namespace quillon
