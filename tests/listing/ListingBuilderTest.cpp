#include "listing/ListingBuilder.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(ListingBuilder, JoinsPiecesAndHandsOverWholeLines) {
    StringListingArea area;
    ListingBuilder builder(area);
    builder.AppendListing("%l", "10");
    builder.AppendListing("%s", "PRINT");
    EXPECT_EQ(area.text, "") << "nothing reaches the area before the end of the line";
    builder.AppendListing("\\n", "");
    EXPECT_EQ(area.text, "10 PRINT\n");
    EXPECT_EQ(builder.PendingLine, "");
    builder.AppendListing("\\n", "");
    EXPECT_EQ(area.text, "10 PRINT\n\n");
    builder.AppendListing("\\n", "20 END");
    EXPECT_EQ(area.text, "10 PRINT\n\n20 END\n");
}

TEST(ListingBuilder, FormatsEveryMode) {
    struct Case {
        const char* mode;
        const char* text;
        std::string added;
    };
    const Case cases[] = {
        {"&H", "0", "&H0"},
        {"&H", "4096", "&H1000"},
        {"&H", "2748", "&HABC"},
        {"&H", "65535", "&HFFFF"},
        {"&H", "65536", "&H0"},
        {"%c", "65", "A"},
        {"%c", "34", "\""},
        {"%c", "128", "\x80"},
        {"%c", "0", std::string(1, '\0')},
        {" E", "6", "E6"},
        {" E", "-2", "E-2"},
        {"%l", "10", "10 "},
        {"%o", "15", "15"},
        {"%s", "PRINT", "PRINT"},
        {"%d", "42", "42"},
        {"", "#", "#"},
        {" e", "6", "6"},
        {"%C", "65", "65"},
    };
    for (const Case& c : cases) {
        StringListingArea area;
        ListingBuilder builder(area);
        builder.AppendListing(c.mode, c.text);
        EXPECT_EQ(builder.PendingLine, c.added) << "mode \"" << c.mode << "\" text " << c.text;
    }
}

TEST(FormatCount, GroupsEveryThreeDigits) {
    struct Case {
        std::int64_t n;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {32767, "32,767"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-1, "-1"},
        {-1234, "-1,234"},
        {4294967296, "4,294,967,296"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatCount(c.n), c.text) << c.n;
}

}  // namespace
}  // namespace quillon
