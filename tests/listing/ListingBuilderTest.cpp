#include "listing/ListingBuilder.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(ListingBuilder, JoinsPiecesAndHandsOverWholeLines) {
    StringListingArea area;
    ListingBuilder builder(area);
    builder.AppendDecimal(10);
    builder.AppendText(" PRINT");
    EXPECT_EQ(area.text, "") << "nothing reaches the area before the end of the line";
    builder.EndLine();
    EXPECT_EQ(area.text, "10 PRINT\n");
    EXPECT_EQ(builder.PendingLine, "");
    builder.EndLine();
    EXPECT_EQ(area.text, "10 PRINT\n\n");
    builder.EndLine("20 END");
    EXPECT_EQ(area.text, "10 PRINT\n\n20 END\n");
}

TEST(ListingBuilder, FormatsNumbersAndCharacters) {
    struct Case {
        const char* name;
        void (*append)(ListingBuilder&);
        std::string added;
    };
    const Case cases[] = {
        {"hex 0", [](ListingBuilder& b) { b.AppendHex(0); }, "&H0"},
        {"hex 4096", [](ListingBuilder& b) { b.AppendHex(4096); }, "&H1000"},
        {"hex 2748", [](ListingBuilder& b) { b.AppendHex(2748); }, "&HABC"},
        {"hex 65535", [](ListingBuilder& b) { b.AppendHex(65535); }, "&HFFFF"},
        {"hex keeps 16 bits", [](ListingBuilder& b) { b.AppendHex(65536); }, "&H0"},
        {"character 65", [](ListingBuilder& b) { b.AppendChar(65); }, "A"},
        {"character 34", [](ListingBuilder& b) { b.AppendChar(34); }, "\""},
        {"character 128", [](ListingBuilder& b) { b.AppendChar(128); }, "\x80"},
        {"character 0", [](ListingBuilder& b) { b.AppendChar(0); }, std::string(1, '\0')},
        {"exponent 6", [](ListingBuilder& b) { b.AppendExponent(6); }, "E6"},
        {"exponent -2", [](ListingBuilder& b) { b.AppendExponent(-2); }, "E-2"},
        {"decimal 0", [](ListingBuilder& b) { b.AppendDecimal(0); }, "0"},
        {"decimal 65535", [](ListingBuilder& b) { b.AppendDecimal(65535); }, "65535"},
        {"decimal -32768", [](ListingBuilder& b) { b.AppendDecimal(-32768); }, "-32768"},
    };
    for (const Case& c : cases) {
        StringListingArea area;
        ListingBuilder builder(area);
        c.append(builder);
        EXPECT_EQ(builder.PendingLine, c.added) << c.name;
        EXPECT_EQ(area.text, "") << c.name;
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
