#include "renumber/RenumberSummary.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(RenumberSummary, TheChangesThenTheUndefinedLines) {
    const std::string listing = "10 GOTO 20:GOTO 999\n20 GOTO 10:GOSUB 998\n";
    EXPECT_EQ(RenumberSummary(RenumberProgram(listing, ProgramKind::Ascii, {100, {}, 10})),
              "2 lines and 2 references change\nUndefined line 999 in 10\n"
              "Undefined line 998 in 20");
    EXPECT_EQ(RenumberSummary(RenumberProgram(listing, ProgramKind::Ascii, {100, {}, 10}), 1),
              "2 lines and 2 references change\nUndefined line 999 in 10\nand 1 more");
    EXPECT_EQ(RenumberSummary(RenumberProgram("10 END\n", ProgramKind::Ascii, {20, {}, 10})),
              "1 line and 0 references change");
    EXPECT_EQ(RenumberSummary(RenumberProgram("10 END\n", ProgramKind::Ascii, {10, {}, 10})),
              "Nothing changes");
    EXPECT_EQ(RenumberSummary(RenumberProgram(listing, ProgramKind::Ascii, {10, {}, 0})),
              "Illegal function call (a step of 0)");
}

}  // namespace
}  // namespace quillon
