#include "listing/ListingSearch.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon {
namespace {

constexpr std::string_view Listing = "10 PRINT \"print\"\n20 GOTO 10\n30 Print\n";
//                                    0123456789012345 67890123456789012345678

struct FindCase {
    const char* needle;
    std::size_t from;
    SearchDirection direction;
    bool matchCase;
    std::optional<std::size_t> start;
    bool wrapped;
};

TEST(ListingSearchTest, FindsForwardAndBackwardWrappingAtTheEnds) {
    using enum SearchDirection;
    const FindCase cases[] = {
        {"PRINT", 0, Forward, false, 3, false},
        {"PRINT", 3, Forward, false, 3, false},  // a match at from counts
        {"PRINT", 4, Forward, false, 10, false},
        {"PRINT", 4, Forward, true, 3, true},  // "print" and "Print" differ in case
        {"PRINT", 11, Forward, false, 31, false},
        {"PRINT", 32, Forward, false, 3, true},
        {"print", 0, Forward, true, 10, false},
        {"PRINT", 31, Backward, false, 10, false},
        {"PRINT", 10, Backward, false, 3, false},
        {"PRINT", 3, Backward, false, 31, true},
        {"PRINT", 3, Backward, true, 3, true},  // the only match, found again
        {"10", 100, Forward, false, 0, true},   // from beyond the end
        {"10", 100, Backward, false, 25, false},
        {"\n", 0, Forward, false, 16, false},
        {"GOSUB", 0, Forward, false, std::nullopt, false},
        {"", 0, Forward, false, std::nullopt, false},
    };
    for (const FindCase& c : cases) {
        const auto found = FindInListing(Listing, c.needle, c.from, c.direction, c.matchCase);
        const std::string what = std::string(c.needle) + " from " + std::to_string(c.from) +
                                 (c.direction == Forward ? " forward" : " backward") +
                                 (c.matchCase ? " matching case" : "");
        ASSERT_EQ(found.has_value(), c.start.has_value()) << what;
        if (!found) continue;
        EXPECT_EQ(found->start, *c.start) << what;
        EXPECT_EQ(found->wrapped, c.wrapped) << what;
    }
}

TEST(ListingSearchTest, OnlyAsciiLettersFoldCase) {
    // 0xE0 and 0xC0 are MSX graphic codes, not the Latin-1 a and A with grave.
    const std::string listing = "10 A$=\"\xE0\"\n20 B$=\"\xC0\"\n";
    const auto found = FindInListing(listing, "\xC0", 0, SearchDirection::Forward, false);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->start, listing.find('\xC0'));
    EXPECT_FALSE(found->wrapped);
    EXPECT_TRUE(FindInListing(listing, "b$", 0, SearchDirection::Forward, false));
}

TEST(ListingSearchTest, ProgramLineByNumberOrTheNextOne) {
    const std::string listing = "10 A=1\n 5 B=2\nREM no number\n30 C=3\n100 D=4\n70000 E\n";
    const struct {
        std::uint32_t number;
        std::uint32_t found;
        const char* text;
    } cases[] = {
        {10, 10, "10 A=1"},
        {0, 10, "10 A=1"},  // " 5 B=2" starts with no number
        {11, 30, "30 C=3"},
        {30, 30, "30 C=3"},
        {31, 100, "100 D=4"},
        {100, 100, "100 D=4"},
        {101, 100, "100 D=4"},  // nothing above: the last numbered line;
                                // 70000 is no number
        {65529, 100, "100 D=4"},
    };
    for (const auto& c : cases) {
        const auto line = FindProgramLine(listing, c.number);
        const std::size_t start = listing.find(c.text);
        ASSERT_TRUE(line) << c.number;
        EXPECT_EQ(line->number, c.found) << c.number;
        EXPECT_EQ(line->start, start) << c.number;
        EXPECT_EQ(listing.substr(line->start, line->length), c.text) << c.number;
    }
    EXPECT_FALSE(FindProgramLine("REM\n\n", 10));
    EXPECT_FALSE(FindProgramLine("", 10));
    // A last line without its LF.
    const auto unended = FindProgramLine("10 A\n20 B", 20);
    ASSERT_TRUE(unended);
    EXPECT_EQ(unended->start, 5u);
    EXPECT_EQ(unended->length, 4u);
}

TEST(ListingSearchTest, LineNumberOfTheLineAtAPosition) {
    const std::string listing = "10 A\n\n250 B\nX\n";
    EXPECT_EQ(LineNumberAt(listing, 0), 10u);
    EXPECT_EQ(LineNumberAt(listing, 4), 10u);  // the LF belongs to its line
    EXPECT_EQ(LineNumberAt(listing, 5), std::nullopt);
    EXPECT_EQ(LineNumberAt(listing, 6), 250u);
    EXPECT_EQ(LineNumberAt(listing, 9), 250u);
    EXPECT_EQ(LineNumberAt(listing, 12), std::nullopt);
    EXPECT_EQ(LineNumberAt(listing, 999), std::nullopt);
}

}  // namespace
}  // namespace quillon
