#include "colouring/LineColouring.h"

#include <gtest/gtest.h>

#include <string>

#include "support/MarkedSpans.h"

namespace quillon {
namespace {

using test::Marked;

class LineColouringTest : public testing::Test {
  protected:
    LineColouringTest() { model.BuildKeywordTables(); }
    KeywordModel model;
};

TEST_F(LineColouringTest, TellsTheKindsApartAsTheScannerFindsKeywords) {
    const ScannerLineClassifier classifier(model);
    const struct {
        const char* line;
        const char* marked;
    } cases[] = {
        {"10 FOR I=1 TO 10:PRINT I:NEXT", "{n10} {kFOR} I={d1} {kTO} {d10}:{kPRINT} I:{kNEXT}"},
        {"20 PRINT \"FOR\":GOTO 10", "{n20} {kPRINT} {s\"FOR\"}:{kGOTO} {d10}"},
        // DATA items are text up to a colon outside a string.
        {"30 DATA 1,\"A:B\",FOR:PRINT X", "{n30} {kDATA} 1,{s\"A:B\"},FOR:{kPRINT} X"},
        // An apostrophe inside a string is the string's.
        {"40 PRINT \"IT'S\":GOTO 10", "{n40} {kPRINT} {s\"IT'S\"}:{kGOTO} {d10}"},
        {"50 REM FOR NEXT", "{n50} {cREM FOR NEXT}"},
        {"60 SCORE=FORM", "{n60} SC{kOR}E={kFOR}M"},  // no word boundaries
        {"75 GOSUB 100 'PRINT", "{n75} {kGOSUB} {d100} {c'PRINT}"},
        {"80 IF A>=B THEN 10 ELSE 20", "{n80} {kIF} A>=B {kTHEN} {d10} {kELSE} {d20}"},
        {"100 DEFINT A-Z:INPUT$(1)", "{n100} {kDEFINT} A-Z:{kINPUT}$({d1})"},
        {"110 A$=INKEY$", "{n110} A$={kINKEY$}"},
        {"120 A1=B12+.5", "{n120} A1=B12+{d.5}"},  // digits in a name are the name's
        {"130 X=&HFF+&o17-&B101+&Q", "{n130} X={d&HFF}+{d&o17}-{d&B101}+&Q"},
        {"140 X=1.5E+10#*2D-3!/3%", "{n140} X={d1.5E+10#}*{d2D-3!}/{d3%}"},
        {"150 PRINT \"open", "{n150} {kPRINT} {s\"open}"},
        {"160 X=1E:Y=.", "{n160} X={d1}E:Y=."},  // no exponent digits, a dot alone
        {"90 print a", "{n90} print a"},         // keywords are upper case
        {"PRINT X", "{kPRINT} X"},               // no line number
        {"10PRINT", "{n10}{kPRINT}"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Marked(classifier, c.line), c.marked) << c.line;
}

}  // namespace
}  // namespace quillon
