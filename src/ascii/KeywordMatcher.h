#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "../keywords/KeywordModel.h"
#include "../shared/StringToInteger.h"

namespace quillon {

// Finds keyword names in ASCII program text in the order of SearchOrder,
// longest first. Names are grouped by their first character, so only the few
// that can match at a position are tried; within a group the search order
// stands, which gives the same first match as walking the whole order.
class KeywordMatcher {
  public:
    explicit KeywordMatcher(const KeywordModel& model);

    // The TokenId of the first name of the search order that text starts
    // with, or -1 when none does.
    int Match(std::string_view text) const {
        const auto& group = byFirst_[static_cast<unsigned char>(text.front())];
        for (const Candidate& c : group)
            if (text.size() >= c.name.size() && text.compare(0, c.name.size(), c.name) == 0)
                return c.tokenId;
        return -1;
    }

    std::size_t NameLength(int tokenId) const {
        return lengths_[static_cast<std::size_t>(tokenId)];
    }

    static constexpr int DataTokenId = 0x84;

  private:
    struct Candidate {
        std::string_view name;
        int tokenId;
    };
    std::array<std::vector<Candidate>, 256> byFirst_;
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
            if (tokenId == KeywordMatcher::DataTokenId) inData = true;
        }
    }
}

// Records every keyword of one line of an ASCII listing with AddReference.
void ScanAsciiLine(KeywordModel& model, const KeywordMatcher& matcher, std::string_view text);

}  // namespace quillon
