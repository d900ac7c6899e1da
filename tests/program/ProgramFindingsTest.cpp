// What a lint says of small programs: jumps to lines that are not there, and
// names that MSX-BASIC reads as one variable; and what it leaves unsaid.
#include <gtest/gtest.h>

#include <string>

#include "program/ProgramFindings.h"
#include "program/ProgramMap.h"
#include "support/ProgramBytes.h"

namespace quillon {
namespace {

std::string Told(const ProgramMap& map) {
    std::string text;
    for (const ProgramFinding& finding : FindingsOf(map))
        text += std::to_string(finding.line) + ": " + finding.text + "\n";
    return text;
}

TEST(ProgramFindings, JumpsToLinesThatDoNotExist) {
    const ProgramMap map = MapAsciiListing(
        "10 GOSUB 100:GOTO 999\n"
        "20 ON X GOTO 10,35,40,35\n"
        "30 RESTORE 5000:IF A THEN 40 ELSE 45\n"
        "40 ON ERROR GOTO 0:RESUME 0:ON KEY GOSUB 0,100\n"
        "100 RETURN\n");
    EXPECT_EQ(Told(map),
              "10: jump to line 999, which does not exist\n"
              "20: jump to line 35, which does not exist\n"
              "30: jump to line 5000, which does not exist\n"
              "30: jump to line 45, which does not exist\n");
}

TEST(ProgramFindings, NamesThatAreOneVariable) {
    const ProgramMap map = MapAsciiListing(
        "10 SCALE=1:A$=\"X\":A=2\n"
        "20 SCREW=SCALE+1:ENEMY(1)=0\n"
        "30 SC=3:ENERGY=2:PRINT SCREW\n"
        "40 DEFSTR N:NUM1=\"A\":NUMBER$=\"B\"\n");
    EXPECT_EQ(Told(map),
              "20: SCALE, SCREW and SC are one variable to MSX-BASIC: SC\n"
              "40: NUM1 and NUMBER$ are one variable to MSX-BASIC: NU\n");
}

TEST(ProgramFindings, WhatIsNoFinding) {
    const ProgramMap map = MapAsciiListing(
        "10 PRINT \"GOTO 999\":DATA 999,GOSUB 999\n"
        "20 REM GOTO 999\n"
        "30 'RESTORE 999\n"
        "40 LIST 500-600:DELETE 700:RENUM 1000,10,10\n"
        "50 IF ERL=999 THEN END\n"
        "60 A=1:A!=2:A$=\"3\":A(1)=4:A%=5\n");
    EXPECT_EQ(Told(map), "");
    // Line 60 is reached by nothing: programs are entered by RUN and by
    // jumps worked out as they run.
    EXPECT_TRUE(map.JumpsTo(60).empty());
}

TEST(ProgramFindings, ALinePointerAtNoLine) {
    const ProgramMap map =
        MapTokenizedProgram(test::TokenizedProgram({{10, {0x89, 0x20, 0x0D, 0x00, 0x90}}}));
    EXPECT_EQ(Told(map), "10: jump to &H9000, where no line starts\n");
}

TEST(ProgramFindings, OneLineOfTheSameNumberTwiceInAListing) {
    // A listing shows both; either may jump.
    const ProgramMap map = MapAsciiListing("10 GOTO 20\n10 GOTO 30\n30 END\n");
    EXPECT_EQ(Told(map), "10: jump to line 20, which does not exist\n");
}

}  // namespace
}  // namespace quillon
