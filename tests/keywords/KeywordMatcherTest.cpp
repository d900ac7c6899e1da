#include "keywords/KeywordMatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ReferenceScanner.h"

namespace quillon {
namespace {

struct ScanCase {
    const char* text;
    std::int32_t line;
    std::vector<std::string> names;
};

TEST(ScanAsciiLine, FindsNamesLongestFirstWithoutWordBoundaries) {
    const ScanCase cases[] = {
        {"10 FOR I=1 TO 10:PRINT I:NEXT", 10, {"FOR", "=", "TO", "PRINT", "NEXT"}},
        {"20 PRINT \"FOR\":GOTO 10", 20, {"PRINT", "GOTO"}},
        {"30 DATA 1,\"A:B\",FOR:PRINT X", 30, {"DATA", "PRINT"}},
        {"40 PRINT \"IT'S\":GOTO 10", 40, {"PRINT"}},
        {"50 REM FOR NEXT", 50, {"REM", "FOR", "NEXT"}},
        {"60 SCORE=FORM", 60, {"OR", "=", "FOR"}},
        {"70 PRINT TAB (5)", 70, {"PRINT"}},
        {"75 GOSUB 100 'PRINT", 75, {"GOSUB"}},
        {"80 IF A>=B THEN 10 ELSE 20", 80, {"IF", ">", "=", "THEN", "ELSE"}},
        {"100 DEFINT A-Z:INPUT$(1)", 100, {"DEFINT", "-", "INPUT"}},
        {"110 A$=INKEY$", 110, {"=", "INKEY$"}},
        {"90 print a", 90, {}},
        {"PRINT X", 0, {}},
        {"10PRINT", 0, {"PRINT"}},
        // Cases of the same rules that the examples above do not reach.
        {"120 X=ERROR:LOCATE 1,2:A=INP(1)", 120, {"=", "ERROR", "LOCATE", "=", "INP"}},
        {"130 PRINT TAB(5);SPC(2)", 130, {"PRINT", "TAB(", "SPC("}},
        {" PRINT", 0, {"PRINT"}},
        {"$1F PRINT", 31, {"PRINT"}},
        {"140 PRINT \"unclosed GOTO", 140, {"PRINT"}},
        {"150 DATA \"X\":GOTO 5", 150, {"DATA", "GOTO"}},
        {"160 PRINT \"A\" ; B$ : STRING$", 160, {"PRINT", "STRING$"}},
        {"", 0, {}},
    };
    KeywordModel model;
    model.BuildKeywordTables();
    const KeywordMatcher matcher(model);
    for (const ScanCase& c : cases) {
        std::vector<std::string> names;
        FindAsciiKeywords(matcher, c.text, [&](int tokenId, std::int32_t line) {
            EXPECT_EQ(line, c.line) << c.text;
            names.push_back(model.Entry(tokenId).name);
        });
        EXPECT_EQ(names, c.names) << c.text;
    }
}

// The matcher's per-character index must pick what a walk of the whole
// search order picks, at every position of every kind of text.
TEST(KeywordMatcher, AgreesWithTheFullSearchOrder) {
    KeywordModel model;
    model.BuildKeywordTables();
    const KeywordMatcher matcher(model);
    const std::string text =
        "RESTORESTRING$RIGHT$INPUT$INPUTINPINKEY$DEFINTDEFFNERRORERRERLTAB(SPC(TABSPC>=<>+-*/^\\"
        "ANDORXOREQVIMPMODLEFT$MID$CHR$VARPTRCSRLINATTR$DSKI$DSKO$BSAVECALLKEYFILESLFILES\x80\xFF"
        "print SCORE FORM ELSEIF STOP STEP STR$ STRIG STICK SPRITE SPC SGN SO S";
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const std::string_view rest = std::string_view(text).substr(pos);
        EXPECT_EQ(matcher.Match(rest), test::FirstKeywordByOrder(model, rest)) << "at " << pos;
    }
}

}  // namespace
}  // namespace quillon
