#include "msxreading/CrunchedKeywordPlace.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon {
namespace {

// What a reference of the MSX reading selects: the keyword's own text on the
// line MSX-BASIC keeps under the number, "" for nothing.
std::string Selected(std::string_view listing, std::int32_t line, int tokenId) {
    const std::optional<TextRange> found = FindCrunchedKeyword(listing, line, tokenId);
    if (!found) return "";
    // Where it stands too: its line and its place in it.
    const std::size_t lineStart = listing.rfind('\n', found->start);
    const std::size_t column =
        lineStart == std::string_view::npos ? found->start : found->start - lineStart - 1;
    return std::to_string(column) + ":" + std::string(listing.substr(found->start, found->length));
}

TEST(CrunchedKeywordPlace, SelectsTheKeywordOnTheLineMsxBasicKeeps) {
    constexpr int Print = 0x91, Goto = 0x89, Rem = 0x8F, Data = 0x84, Left = 0x01, Cls = 0x9F;
    const struct {
        const char* name;
        const char* listing;
        std::int32_t line;
        int tokenId;
        const char* selected;
    } cases[] = {
        {"LowerCase", "10 a$=\"print\":print a$\n", 10, Print, "14:print"},
        {"Indented", "10 END\n   20 goto 10\n", 20, Goto, "6:goto"},
        // MSX-BASIC stores the keyword at the start of a name that begins with it.
        {"AsStoredInAName", "10 PRINTER=1:PRINT\n", 10, Print, "3:PRINT"},
        {"QuestionMark", "10 ?1\n", 10, Print, "3:?"},
        {"RemWithoutItsComment", "10 rem goto\n", 10, Rem, "3:rem"},
        {"DataWithoutItsItems", "10 data 1,2\n", 10, Data, "3:data"},
        {"Function", "10 A$=LEFT$(B$,1)\n", 10, Left, "6:LEFT$"},
        {"TheLaterLineOfANumber", "10 PRINT\n10 CLS:PRINT\n", 10, Print, "7:PRINT"},
        {"NotARefusedLater", "10 PRINT\n10 PRINT &H10000\n", 10, Print, "3:PRINT"},
        {"DeletedByANumberAlone", "10 PRINT\n10\n", 10, Print, ""},
        {"NotAfterTheEndMark", "10 PRINT\n\x1A\n10 CLS:PRINT\n", 10, Print, "3:PRINT"},
        {"NoSuchKeyword", "10 PRINT\n", 10, Cls, ""},
        {"NoSuchLine", "10 PRINT\n", 20, Print, ""},
        {"NotTheLongerNumber", "100 PRINT\n10 CLS:PRINT\n", 10, Print, "7:PRINT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Selected(c.listing, c.line, c.tokenId), c.selected) << c.name;
}

TEST(CrunchedKeywordPlace, FindsTheLineMsxBasicKeeps) {
    const std::string listing =
        "  10 PRINT\n20 END\n10 CLS\n30\n30 X\n40 A=&H10000\n\x1A\n50 END\n";
    const auto kept = [&](std::int32_t number) {
        const std::optional<TextRange> line = FindKeptLine(listing, number);
        return line ? listing.substr(line->start, line->length) : std::string("none");
    };
    EXPECT_EQ(kept(10), "10 CLS");
    EXPECT_EQ(kept(20), "20 END");
    EXPECT_EQ(kept(30), "30 X");
    EXPECT_EQ(kept(40), "none") << "refused";
    EXPECT_EQ(kept(50), "none") << "after the end mark";
    EXPECT_EQ(kept(60), "none");
    EXPECT_EQ(kept(0), "none");
}

}  // namespace
}  // namespace quillon
