#include "keywords/ReferenceLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keywords/ReferenceNavigation.h"

namespace quillon {
namespace {

std::vector<std::string> Items(const ReferenceLines& lines) {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < lines.Count(); ++i) items.emplace_back(lines.Text(i));
    return items;
}

TEST(ReferenceLines, ItemsAreTheSplitListWithTheirNumbers) {
    const std::string lists[] = {"10", "10,20,150", "65535,0,7", "10,", "", "1,,2", ",5", "-5,3"};
    for (const std::string& refs : lists) {
        SCOPED_TRACE('"' + refs + '"');
        ReferenceLines lines;
        lines.Show(refs);
        const std::vector<std::string> split = SplitReferenceList(refs);
        EXPECT_EQ(Items(lines), split);
        for (std::size_t i = 0; i < split.size(); ++i) {
            // What the list box's item text reads as a number: digits alone, or 0.
            const bool digits =
                !split[i].empty() && split[i].find_first_not_of("0123456789") == std::string::npos;
            EXPECT_EQ(lines.Number(i), digits ? std::stoul(split[i]) : 0u) << split[i];
        }
    }
}

TEST(ReferenceLines, FindGivesTheFirstItemWithTheText) {
    const std::string refs = "10,20,10,100";
    ReferenceLines lines;
    lines.Show(refs);
    EXPECT_EQ(lines.Find("10"), 0u);
    EXPECT_EQ(lines.Find("100"), 3u);
    EXPECT_EQ(lines.Find("1"), std::nullopt) << "whole items only";
    lines.Clear();
    EXPECT_EQ(lines.Count(), 0u);
    EXPECT_EQ(lines.Find("10"), std::nullopt);
    EXPECT_EQ(lines.Text(0), "") << "no item past the end";
}

TEST(StepThroughReferences, FromTheChoiceOrFromTheCaretRoundTheEnds) {
    struct Case {
        const char* name;
        const char* refs;
        std::optional<std::size_t> chosen;
        int step;
        std::optional<std::uint32_t> caret;
        std::optional<ReferenceStep> expected;
    };
    const Case cases[] = {
        {"next after the choice", "10,20,30", 0, 1, 25, ReferenceStep{1, false}},
        {"before the choice", "10,20,30", 2, -1, 5, ReferenceStep{1, false}},
        {"past the last to the first", "10,20,30", 2, 1, std::nullopt, ReferenceStep{0, true}},
        {"before the first to the last", "10,20,30", 0, -1, std::nullopt, ReferenceStep{2, true}},
        {"one line goes round to itself", "10", 0, 1, std::nullopt, ReferenceStep{0, true}},
        {"from the caret's line on", "10,20,30", std::nullopt, 1, 15, ReferenceStep{1, false}},
        {"the caret's own line", "10,20,30", std::nullopt, 1, 20, ReferenceStep{1, false}},
        {"back from the caret", "10,20,30", std::nullopt, -1, 25, ReferenceStep{1, false}},
        {"back to the caret's own line", "10,20,30", std::nullopt, -1, 20, ReferenceStep{1, false}},
        {"nothing after the caret", "10,20,30", std::nullopt, 1, 40, ReferenceStep{0, true}},
        {"nothing before the caret", "10,20,30", std::nullopt, -1, 5, ReferenceStep{2, true}},
        {"caret on no numbered line", "10,20,30", std::nullopt, 1, std::nullopt,
         ReferenceStep{0, false}},
        {"back with the caret on none", "10,20,30", std::nullopt, -1, std::nullopt,
         ReferenceStep{2, false}},
        // Lines in listing order, which an ASCII listing need not keep rising.
        {"the first in list order", "30,10,20", std::nullopt, 1, 15, ReferenceStep{0, false}},
        {"the last in list order", "30,10,20", std::nullopt, -1, 25, ReferenceStep{2, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string refs = c.refs;
        ReferenceLines lines;
        lines.Show(refs);
        const auto got = StepThroughReferences(lines, c.chosen, c.step, c.caret);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        EXPECT_EQ(got->item, c.expected->item);
        EXPECT_EQ(got->wrapped, c.expected->wrapped);
    }
    ReferenceLines none;
    EXPECT_EQ(StepThroughReferences(none, std::nullopt, 1, 10).has_value(), false);
}

}  // namespace
}  // namespace quillon
