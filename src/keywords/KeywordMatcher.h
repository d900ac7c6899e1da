#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "keywords/KeywordModel.h"
#include "keywords/ProgramCodes.h"
#include "shared/StringToInteger.h"

namespace quillon {

// Finds keyword names in ASCII program text in the order of SearchOrder,
// longest first. Names are grouped by their first two characters (one-
// character names join every group of theirs), so only the few that can match
// at a position are tried; within a group the search order stands, which
// gives the same first match as walking the whole order.
class KeywordMatcher {
  public:
    explicit KeywordMatcher(const KeywordModel& model);

    // The TokenId of the first name of the search order that text starts
    // with, or -1 when none does.
    int Match(std::string_view text) const {
        const int slot = firstSlot_[static_cast<unsigned char>(text.front())];
        if (slot < 0) return -1;
        // Names have at most 7 characters: compare eight text bytes at once
        // under each name's mask. Past the end of the text the window holds 0,
        // which no name has.
        std::uint64_t window = 0;
        std::memcpy(&window, text.data(), text.size() < 8 ? text.size() : 8);
        const Span span = groups_[static_cast<std::size_t>(slot)][(window >> 8) & 0xFF];
        for (std::size_t i = span.start; i < span.start + span.count; ++i) {
            const Candidate& c = candidates_[i];
            if ((window & c.mask) == c.bytes && c.length <= text.size()) return c.tokenId;
        }
        return -1;
    }

    std::size_t NameLength(int tokenId) const {
        return lengths_[static_cast<std::size_t>(tokenId)];
    }

  private:
    struct Candidate {
        std::uint64_t bytes;  // the name's characters, in memory order
        std::uint64_t mask;   // ones under the name's characters
        std::size_t length;
        int tokenId;
    };
    struct Span {
        std::uint16_t start;
        std::uint16_t count;
    };
    std::vector<Candidate> candidates_;
    // Per first character: -1, or its row of groups_, indexed by the second.
    std::array<int, 256> firstSlot_;
    std::vector<std::array<Span, 256>> groups_;
    std::array<std::size_t, 256> lengths_{};
};

// Finds the keywords of one line of an ASCII listing, calling
// onKeyword(tokenId, lineNumber) for each in the order found. It knows strings,
// the apostrophe comment and DATA, and nothing else of MSX-BASIC: there are no
// word boundaries, so a variable SCORE holds "OR".
template <class OnKeyword>
void FindAsciiKeywords(const KeywordMatcher& matcher, std::string_view text,
                       OnKeyword&& onKeyword) {
    std::int32_t line = 0;
    std::string_view rest = text;
    if (const std::size_t blank = text.find(' '); blank != std::string_view::npos) {
        line = StringToInteger(text.substr(0, blank));
        rest = text.substr(blank + 1);
    }
    bool inString = false;
    bool inData = false;
    std::size_t pos = 0;
    while (pos < rest.size()) {
        const char c = rest[pos];
        if (c == '"') {
            inString = !inString;
            ++pos;
        } else if (c == '\'') {
            break;  // a comment, even inside a string: nothing after it is scanned
        } else if (c == ':') {
            if (inData && !inString) inData = false;
            ++pos;
        } else if (inString || inData) {
            ++pos;
        } else if (const int tokenId = matcher.Match(rest.substr(pos)); tokenId < 0) {
            ++pos;
        } else {
            onKeyword(tokenId, line);
            pos += matcher.NameLength(tokenId);
            // DATA's code is its TokenId: after DATA, MSX-BASIC keeps the
            // statement as typed, up to a colon outside quotes.
            if (tokenId == codes::Data) inData = true;
        }
    }
}

// Records every keyword of one line of an ASCII listing with AddReference.
void ScanAsciiLine(KeywordModel& model, const KeywordMatcher& matcher, std::string_view text);

}  // namespace quillon
