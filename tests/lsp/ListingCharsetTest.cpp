#include "lsp/ListingCharset.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(ListingCharset, TurnsTheEditorsTextIntoTheSetsCodes) {
    struct Case {
        CharacterSet set;
        std::string text;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {CharacterSet::International, "10 PRINT \"Ç\"", "10 PRINT \"\x80\""},
        // MSX-BASIC stores a graphic code 0x01-0x1F as 0x01 and code + 0x40: ☺ is 0x01.
        {CharacterSet::International, "\"☺\"", "\"\x01\x41\""},
        // The Japanese set draws 0x5C as the yen sign; a backslash typed stays 0x5C.
        {CharacterSet::Japanese, "¥\\", "\x5C\x5C"},
        {CharacterSet::Japanese, "ア", "\xB1"},
        {CharacterSet::International, "A\tB\r\n", "A\tB\r\n"},
        {CharacterSet::International, "\"␌\"", "\"\x0C\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ListingCharset charset(c.set);
        std::vector<ListingCharset::Undrawn> undrawn;
        EXPECT_EQ(charset.BytesOf(c.text, &undrawn), c.bytes);
        EXPECT_TRUE(undrawn.empty());
        if (c.text != "¥\\" && c.text != "\"␌\"") {
            EXPECT_EQ(charset.TextOf(c.bytes), c.text);
        }
    }
}

TEST(ListingCharset, TellsTheCharactersTheSetCannotDraw) {
    const ListingCharset charset(CharacterSet::International);
    std::vector<ListingCharset::Undrawn> undrawn;
    EXPECT_EQ(charset.BytesOf("A\"ア€\"", &undrawn), "A\"  \"");
    ASSERT_EQ(undrawn.size(), 2u);
    EXPECT_EQ(undrawn[0].offset, 2u);
    EXPECT_EQ(undrawn[0].character, U'ア');
    EXPECT_EQ(undrawn[1].offset, 5u);
}

TEST(ListingCharset, FindsAByteInTheLinesText) {
    const ListingCharset charset(CharacterSet::International);
    // "é" is one byte of the listing and two of UTF-8; "☺" two of each
    // side (0x01 0x41, and E2 98 BA is three).
    const std::string line = "Aé☺B";
    struct Case {
        std::size_t byte;
        std::size_t text;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 3}, Case{3, 3}, Case{4, 6}, Case{5, 7}}) {
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(charset.TextOffsetOf(line, c.byte), c.text);
    }
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 3}, Case{4, 6}, Case{5, 7}})
        EXPECT_EQ(charset.ByteOffsetOf(line, c.text), c.byte);
}

}  // namespace
}  // namespace quillon
