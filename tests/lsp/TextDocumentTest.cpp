#include "lsp/TextDocument.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

// "é" is two bytes of UTF-8 and one UTF-16 unit; "🎮" four bytes and two
// units (a surrogate pair), as the protocol counts columns.
const std::string Listing = "10 PRINT \"é\"\r\n20 REM 🎮 ok\n30 END";

TEST(TextDocument, CountsColumnsInUtf16Units) {
    const TextDocument document(Listing);
    ASSERT_EQ(document.LineCount(), 3u);
    EXPECT_EQ(document.Line(0), "10 PRINT \"é\"");
    struct Case {
        TextPosition position;
        std::size_t offset;
    };
    const std::size_t line1 = document.LineStart(1);
    for (const Case& c : {
             Case{{0, 10}, 10},         // before é
             Case{{0, 11}, 12},         // after é: two bytes
             Case{{0, 12}, 13},         // the line's end, before the CR
             Case{{0, 99}, 13},         // past the end: the end
             Case{{1, 7}, line1 + 7},   // before the pair
             Case{{1, 9}, line1 + 11},  // after it: two units, four bytes
             Case{{2, 6}, document.Text().size()},
         }) {
        SCOPED_TRACE(std::to_string(c.position.line) + ":" + std::to_string(c.position.character));
        EXPECT_EQ(document.OffsetOf(c.position), c.offset);
        if (c.position.character < 90) {
            EXPECT_EQ(document.PositionOf(c.offset), c.position);
        }
    }
    EXPECT_FALSE(document.OffsetOf({3, 0}));
}

TEST(TextDocument, AppliesChangesByRange) {
    struct Case {
        const char* name;
        TextRange range;
        const char* text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"a character typed", {{2, 3}, {2, 3}}, "X", "10 PRINT \"é\"\r\n20 REM 🎮 ok\n30 XEND"},
        {"after a pair", {{1, 9}, {1, 9}}, "!", "10 PRINT \"é\"\r\n20 REM 🎮! ok\n30 END"},
        {"across lines", {{0, 3}, {2, 3}}, "GOTO ", "10 GOTO END"},
        {"a line added",
         {{1, 0}, {1, 0}},
         "15 CLS\n",
         "10 PRINT \"é\"\r\n15 CLS\n20 REM 🎮 ok\n30 END"},
        {"the whole text", {{0, 0}, {2, 6}}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextDocument document(Listing);
        std::string error;
        ASSERT_TRUE(document.Replace(c.range, c.text, error)) << error;
        EXPECT_EQ(document.Text(), c.expected);
        // The lines are found again after the change.
        const TextDocument fresh(c.expected);
        ASSERT_EQ(document.LineCount(), fresh.LineCount());
        for (std::size_t i = 0; i < fresh.LineCount(); ++i)
            EXPECT_EQ(document.Line(i), fresh.Line(i));
    }
}

TEST(TextDocument, RefusesAChangeOutsideTheDocument) {
    for (const TextRange range : {TextRange{{3, 0}, {3, 0}}, TextRange{{0, 0}, {7, 1}},
                                  TextRange{{2, 2}, {1, 0}}, TextRange{{0, 4294967295u}, {9, 0}}}) {
        TextDocument document(Listing);
        std::string error;
        EXPECT_FALSE(document.Replace(range, "X", error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(document.Text(), Listing);
    }
}

}  // namespace
}  // namespace quillon
