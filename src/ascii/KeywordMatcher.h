#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "../keywords/KeywordModel.h"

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

private:
    struct Candidate {
        std::string_view name;
        int tokenId;
    };
    std::array<std::vector<Candidate>, 256> byFirst_;
};

// Finds the keywords of one line of an ASCII listing and records each with
// AddReference under the line's number.
void ScanAsciiLine(KeywordModel& model, const KeywordMatcher& matcher, std::string_view text);

}  // namespace quillon
