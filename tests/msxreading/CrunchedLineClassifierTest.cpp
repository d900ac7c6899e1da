#include "msxreading/CrunchedLineClassifier.h"

#include <gtest/gtest.h>

#include "support/MarkedSpans.h"

namespace quillon {
namespace {

// A listing's line coloured from what MSX-BASIC stores for it: a keyword
// where it stores a keyword, in any letter case and wherever it stands.
TEST(CrunchedLineClassifier, ColoursWhatTheCruncherStores) {
    const CrunchedLineClassifier classifier;
    const struct {
        const char* line;
        const char* marked;
    } cases[] = {
        {"10 FOR I=1 TO 10:PRINT I:NEXT", "{n10} {kFOR} I={d1} {kTO} {d10}:{kPRINT} I:{kNEXT}"},
        {"10 for i=1 to 10:print i:next", "{n10} {kfor} i={d1} {kto} {d10}:{kprint} i:{knext}"},
        {"   20 goto 10", "   {n20} {kgoto} {d10}"},
        {"\t20 goto 10", "\t{n20} {kgoto} {d10}"},
        {"20 PRINT \"FOR\":GOTO 10", "{n20} {kPRINT} {s\"FOR\"}:{kGOTO} {d10}"},
        {"30 data 1,\"A:B\",FOR:print X", "{n30} {kdata} 1,{s\"A:B\"},FOR:{kprint} X"},
        {"40 PRINT \"IT'S\":GOTO 10", "{n40} {kPRINT} {s\"IT'S\"}:{kGOTO} {d10}"},
        {"50 rem FOR NEXT", "{n50} {crem FOR NEXT}"},
        {"75 gosub 100 'PRINT", "{n75} {kgosub} {d100} {c'PRINT}"},
        {"80 if a>=b then 10 else 20", "{n80} {kif} a>=b {kthen} {d10} {kelse} {d20}"},
        {"110 a$=inkey$+left$(b$,2)", "{n110} a$={kinkey$}+{kleft$}(b$,{d2})"},
        {"120 A1=B12+.5", "{n120} A1=B12+{d.5}"},
        {"130 X=&HFF+&o17-&B101", "{n130} X={d&HFF}+{d&o17}-{d&B101}"},
        {"140 ?1.5#;2E+3", "{n140} {k?}{d1.5#};{d2E+3}"},
        {"150 call turbo on", "{n150} {kcall} turbo on"},
        {"160 PRINT \"open", "{n160} {kPRINT} {s\"open}"},
        // What MSX-BASIC would not store: a line without a number is none of
        // the program's, and a line it refuses shows only its number.
        {"PRINT X", "PRINT X"},
        {"170 A=&H10000:PRINT", "{n170} A=&H10000:PRINT"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(test::Marked(classifier, c.line), c.marked) << c.line;
}

}  // namespace
}  // namespace quillon
