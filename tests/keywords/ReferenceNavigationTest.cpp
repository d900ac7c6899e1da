#include "keywords/ReferenceNavigation.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(SplitReferenceList, OneItemPerLineNumber) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitReferenceList("10,20,150"), (V{"10", "20", "150"}));
    EXPECT_EQ(SplitReferenceList("65535"), V{"65535"});
    EXPECT_EQ(SplitReferenceList("-5,0"), (V{"-5", "0"}));
    EXPECT_EQ(SplitReferenceList(""), V{""});
}

TEST(FindKeywordOnLine, SelectsTheFirstOccurrenceFromTheLineStart) {
    struct Case {
        const char* name;
        std::string listing;
        const char* line;
        const char* keyword;
        std::optional<std::size_t> start;
    };
    const std::string program = "10 PRINT\n20 A=1:PRINT A\n150 PRINT\n";
    const Case cases[] = {
        {"first line", program, "10", "PRINT", 3},
        {"later line", program, "20", "PRINT", 9 + 7},
        {"last line", program, "150", "PRINT", 24 + 4},
        {"a number is not a prefix of another", "1 PRINT\n10 PRINT\n", "10", "PRINT", 8 + 3},
        {"no line starts so", program, "30", "PRINT", std::nullopt},
        {"number inside a line is no start", "10 GOTO 20 PRINT\n", "20", "PRINT", std::nullopt},
        {"the earlier one inside a string", "40 A$=\"END\":END\n", "40", "END", 7},
        {"the search runs past the line", "10 PRINT\n20 GOTO 10\n", "20", "PRINT", std::nullopt},
        {"runs on into later lines", "10 A\n20 B\n30 PRINT\n", "10", "PRINT", 13},
        {"ASCII line without a blank", "10PRINT\n", "10", "PRINT", std::nullopt},
        {"number at the very end", "5 END\n10", "10", "END", std::nullopt},
        {"high characters count one each", "10 \"\xE0\xFF\":PRINT\n", "10", "PRINT", 8},
    };
    for (const Case& c : cases) {
        const auto found = FindKeywordOnLine(c.listing, c.line, c.keyword);
        ASSERT_EQ(found.has_value(), c.start.has_value()) << c.name;
        if (!found) continue;
        EXPECT_EQ(found->start, *c.start) << c.name;
        EXPECT_EQ(found->length, std::string_view(c.keyword).size()) << c.name;
        EXPECT_EQ(c.listing.substr(found->start, found->length), c.keyword) << c.name;
    }
}

}  // namespace
}  // namespace quillon
