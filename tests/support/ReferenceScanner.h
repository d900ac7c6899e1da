#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "keywords/KeywordModel.h"

namespace quillon::test {

// The slow, obvious keyword scan of an ASCII listing that the grouped matcher
// of the loader is checked against: at each position every name of the search
// order is tried in turn and the first that matches wins.

// The TokenId of the first name in the search order that text starts with,
// or -1 when none does.
int FirstKeywordByOrder(const KeywordModel& model, std::string_view text);

struct KeywordFinding {
    int tokenId;
    std::int32_t line;  // the number before the line's first blank, 0 without one

    bool operator==(const KeywordFinding&) const = default;
};

// The keywords of one listing line, in order: none inside a string, none after
// an apostrophe (a comment, even one inside a string), and none after DATA
// until a colon outside a string.
std::vector<KeywordFinding> ScanLineByOrder(const KeywordModel& model, std::string_view line);

}  // namespace quillon::test
