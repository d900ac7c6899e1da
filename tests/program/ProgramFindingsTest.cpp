// What a lint says of small programs: jumps to lines that are not there, and
// names that MSX-BASIC reads as one variable; and what it leaves unsaid.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "program/ProgramFindings.h"
#include "program/ProgramMap.h"
#include "shared/ByteSource.h"
#include "support/ProgramBytes.h"

namespace quillon {
namespace {

std::string FindingsText(const ProgramMap& map) {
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
    EXPECT_EQ(FindingsText(map),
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
    EXPECT_EQ(FindingsText(map),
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
    EXPECT_EQ(FindingsText(map), "");
    // Line 60 is reached by nothing: programs are entered by RUN and by
    // jumps worked out as they run.
    EXPECT_TRUE(map.JumpsTo(60).empty());
}

TEST(ProgramFindings, ALinePointerAtNoLine) {
    const ProgramMap map =
        MapTokenizedProgram(test::TokenizedProgram({{10, {0x89, 0x20, 0x0D, 0x00, 0x90}}}));
    EXPECT_EQ(FindingsText(map), "10: jump to &H9000, where no line starts\n");
}

// --check reads a tokenized program twice instead of keeping the map of its
// lines: the findings are those of the map, in the same order.
TEST(ProgramFindings, ATokenizedProgramReadTwiceFindsWhatItsMapFinds) {
    const std::string program = test::TokenizedProgram({
        {10,
         {0x89, 0x20, 0x0D, 0x00, 0x90, 0x3A, 0x8D, 0x0E, 0xE7, 0x03}},  // GOTO &H9000:GOSUB 999
        {20, {0x53, 0x43, 0x41, 0x4C, 0x45, 0xEF, 0x12}},                // SCALE=1
        {30, {0x89, 0x0D, 0x0F, 0x80, 0x3A, 0x53, 0x43, 0xEF, 0x13}},    // GOTO (20):SC=2
        {40,
         {0x95, 0x20, 0x58, 0x20, 0x89, 0x0E, 0x0A, 0x00, 0x2C, 0x0E, 0x0B, 0x00, 0x2C, 0x0E, 0x0B,
          0x00}},  // ON X GOTO 10,11,11
    });
    std::string inTurn;
    ForEachFindingOfTokenizedProgram(ByteSource::Memory(program), [&](const ProgramFinding& f) {
        inTurn += std::to_string(f.line) + ": " + f.text + "\n";
    });
    const ProgramMap map = MapTokenizedProgram(program);
    EXPECT_EQ(inTurn, FindingsText(map));
    EXPECT_EQ(inTurn,
              "10: jump to &H9000, where no line starts\n"
              "10: jump to line 999, which does not exist\n"
              "30: SCALE and SC are one variable to MSX-BASIC: SC\n"
              "40: jump to line 11, which does not exist\n");
}

// A line MSX-BASIC refuses is told with the cruncher's reason, and what can
// still be read of it is: its other jumps and names.
TEST(ProgramFindings, LinesMsxBasicRefusesAreToldAndReadAroundTheirFault) {
    const ProgramMap map = MapAsciiListing(
        "10 GOTO 99:A=&H10000\n"
        "20 PRINT 1E+999:GOSUB 20\n"
        "30 ON X GOTO 10,99999,40\n"
        "40 B=1\x80:GOTO 40\n"
        "50 C=1\x0B:GOTO 70000\n");
    const std::vector<ProgramFinding> findings = FindingsOf(map);
    const struct {
        std::int32_t line;
        const char* has;
    } told[] = {
        {10, "&H10000"},
        {10, "jump to line 99, which does not exist"},
        {20, "1E+999"},
        {30, "line number 99999 is above 65529"},
        {40, "0x80"},
        {50, "0x0B"},
        {50, "line number 70000 is above 65529"},
    };
    ASSERT_EQ(findings.size(), std::size(told)) << FindingsText(map);
    for (std::size_t i = 0; i < findings.size(); ++i) {
        SCOPED_TRACE(findings[i].text);
        EXPECT_EQ(findings[i].line, told[i].line);
        EXPECT_NE(findings[i].text.find(told[i].has), std::string::npos);
    }
    std::string jumps;
    for (const ProgramMap::Jump& jump : map.Jumps()) jumps += std::to_string(jump.target) + " ";
    EXPECT_EQ(jumps, "99 20 10 40 40 ");
    std::string variables;
    for (const ProgramMap::Variable& variable : map.Variables())
        variables += variable.name.Text() + " ";
    EXPECT_EQ(variables, "A! B! C! X! ");
    EXPECT_EQ(map.ListingNotes().size(), 6u);
}

TEST(ProgramFindings, ListingLinesThatAreNoProgramLinesAreTold) {
    const ProgramMap map =
        MapAsciiListing("10 END\nPRINT 1\n65530 GOTO 10\n20\n\n  \n\x1A\nNO LINE\n");
    EXPECT_EQ(FindingsText(map),
              "-1: no line number at its start (Direct statement in file)\n"
              "-1: line number 65530 is above 65529\n"
              "20: nothing follows its number, and no line 20 comes before it to delete "
              "(Undefined line number)\n");
    std::string fileLines;
    for (const ProgramFinding& finding : FindingsOf(map))
        fileLines += std::to_string(finding.fileLine) + " ";
    EXPECT_EQ(fileLines, "2 3 4 ");
}

// MSX-BASIC keeps the last line of a number and holds its lines in number
// order, whatever the listing's order: each number that comes again is told
// once, and each place where the numbers go down (a block of lines moved is
// one).
TEST(ProgramFindings, LinesThatComeAgainOrOutOfOrder) {
    const ProgramMap map = MapAsciiListing(
        "10 GOTO 20\n40 A=1\n30 B=2\n40 C=3\n20 END\n50 D=4\n50\n60 GOTO 50\n"
        "70 E=1\n80 F=1\n75 G=1\n76 H=1\n70 E=2\n70 E=3\n");
    EXPECT_EQ(FindingsText(map),
              "20: line 20 comes after line 40 in the file; MSX-BASIC keeps its lines in number "
              "order\n"
              "30: line 30 comes after line 40 in the file; MSX-BASIC keeps its lines in number "
              "order\n"
              "40: line 40 comes again at file line 4; MSX-BASIC keeps the later one\n"
              "60: jump to line 50, which does not exist\n"
              "70: line 70 comes 3 times, the last at file line 14; MSX-BASIC keeps the last one\n"
              "75: line 75 comes after line 80 in the file; MSX-BASIC keeps its lines in number "
              "order\n");
    std::string lines;
    for (const ProgramMap::Line& line : map.Lines()) lines += std::to_string(line.number) + " ";
    EXPECT_EQ(lines, "10 20 30 40 60 70 75 76 80 ");
    std::string variables;
    for (const ProgramMap::Variable& variable : map.Variables())
        variables += variable.name.Text() + " ";
    EXPECT_EQ(variables, "B! C! E! F! G! H! ");
}

}  // namespace
}  // namespace quillon
