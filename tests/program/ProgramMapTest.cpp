// The program map of both forms of a program: lines whose bytes are those
// MSX-BASIC stores for them (written out here by hand from its token table)
// give the same jumps and variables as their text, which the map crunches
// itself; and real programs give the same map from their bytes as from the
// listing LIST makes of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "program/ProgramFindings.h"
#include "program/ProgramMap.h"
#include "support/LoadSession.h"
#include "support/ProgramBytes.h"
#include "support/RandomListing.h"
#include "support/ReadFile.h"
#include "support/ScratchDir.h"
#include "tokenize/ListingTokenizer.h"

namespace quillon {
namespace {

using test::Bytes;
using test::ReadFile;

// The jumps in program order, "~" before a range's end (LIST, DELETE) and a
// pointer at no line by its address; the variables by their full names.
struct Summary {
    std::string jumps;
    std::string variables;
};

Summary Summarize(const ProgramMap& map) {
    Summary s;
    for (const ProgramMap::Jump& jump : map.Jumps()) {
        if (!s.jumps.empty()) s.jumps += ' ';
        if (jump.kind == JumpKind::Range) s.jumps += '~';
        s.jumps += jump.target >= 0 ? std::to_string(jump.target) : PointerText(jump.address);
    }
    for (const ProgramMap::Variable& variable : map.Variables()) {
        if (!s.variables.empty()) s.variables += ' ';
        s.variables += variable.name.Text();
    }
    return s;
}

struct Case {
    const char* what;
    std::string text;
    Bytes bytes;
    const char* jumps;
    const char* variables;
};

void ExpectBothForms(const Case& c) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.text);
    const ProgramMap fromText = MapAsciiListing("10 " + c.text + "\r\n");
    const ProgramMap fromBytes = MapTokenizedProgram(test::TokenizedProgram({{10, c.bytes}}));
    for (const ProgramMap* map : {&fromText, &fromBytes}) {
        SCOPED_TRACE(map == &fromText ? "the ASCII listing" : "the tokenized program");
        ASSERT_EQ(map->Lines().size(), 1u);
        EXPECT_TRUE(map->ListingNotes().empty());
        const Summary s = Summarize(*map);
        EXPECT_EQ(s.jumps, c.jumps);
        EXPECT_EQ(s.variables, c.variables);
    }
}

TEST(ProgramMap, JumpsWhereMsxBasicStoresLineNumbers) {
    const Case cases[] = {
        {"GOTO", "GOTO 100", {0x89, 0x20, 0x0E, 0x64, 0x00}, "100", ""},
        {"GOSUB", "GOSUB 1000", {0x8D, 0x20, 0x0E, 0xE8, 0x03}, "1000", ""},
        {"THEN and ELSE",
         "IF A THEN 20 ELSE 30",
         {0x8B, 0x20, 0x41, 0x20, 0xDA, 0x20, 0x0E, 0x14, 0x00, 0x20, 0x3A, 0xA1, 0x20, 0x0E, 0x1E,
          0x00},
         "20 30",
         "A!"},
        {"IF ... GOTO",
         "IF A>1 GOTO 50",
         {0x8B, 0x20, 0x41, 0xEE, 0x12, 0x20, 0x89, 0x20, 0x0E, 0x32, 0x00},
         "50",
         "A!"},
        {"an ON ... GOTO list",
         "ON X GOTO 10,20,30",
         {0x95, 0x20, 0x58, 0x20, 0x89, 0x20, 0x0E, 0x0A, 0x00, 0x2C, 0x0E, 0x14, 0x00, 0x2C, 0x0E,
          0x1E, 0x00},
         "10 20 30",
         "X!"},
        {"an ON ... GOSUB list with blanks",
         "ON X GOSUB 10, 20",
         {0x95, 0x20, 0x58, 0x20, 0x8D, 0x20, 0x0E, 0x0A, 0x00, 0x2C, 0x20, 0x0E, 0x14, 0x00},
         "10 20",
         "X!"},
        {"ON ERROR GOTO",
         "ON ERROR GOTO 900",
         {0x95, 0x20, 0xA6, 0x20, 0x89, 0x20, 0x0E, 0x84, 0x03},
         "900",
         ""},
        {"ON ERROR GOTO 0 ends trapping",
         "ON ERROR GOTO 0",
         {0x95, 0x20, 0xA6, 0x20, 0x89, 0x20, 0x0E, 0x00, 0x00},
         "",
         ""},
        {"ON X GOTO 0 goes to line 0",
         "ON X GOTO 0",
         {0x95, 0x20, 0x58, 0x20, 0x89, 0x20, 0x0E, 0x00, 0x00},
         "0",
         "X!"},
        {"RESUME", "RESUME 100", {0xA7, 0x20, 0x0E, 0x64, 0x00}, "100", ""},
        {"RESUME 0 resumes the statement", "RESUME 0", {0xA7, 0x20, 0x0E, 0x00, 0x00}, "", ""},
        {"RESUME NEXT", "RESUME NEXT", {0xA7, 0x20, 0x83}, "", ""},
        {"RESTORE", "RESTORE 5000", {0x8C, 0x20, 0x0E, 0x88, 0x13}, "5000", ""},
        {"RUN", "RUN 10", {0x8A, 0x20, 0x0E, 0x0A, 0x00}, "10", ""},
        {"RUN a file", "RUN \"GAME\"", {0x8A, 0x20, 0x22, 0x47, 0x41, 0x4D, 0x45, 0x22}, "", ""},
        {"RETURN to a line", "RETURN 100", {0x8E, 0x20, 0x0E, 0x64, 0x00}, "100", ""},
        {"ON KEY GOSUB with a key left out",
         "ON KEY GOSUB 100,,300",
         {0x95, 0x20, 0xCC, 0x20, 0x8D, 0x20, 0x0E, 0x64, 0x00, 0x2C, 0x2C, 0x0E, 0x2C, 0x01},
         "100 300",
         ""},
        {"a trap's GOSUB 0 is none",
         "ON KEY GOSUB 0,200",
         {0x95, 0x20, 0xCC, 0x20, 0x8D, 0x20, 0x0E, 0x00, 0x00, 0x2C, 0x0E, 0xC8, 0x00},
         "200",
         ""},
        // INTERVAL is stored as INT, E, R and VAL: no variable ER.
        {"ON INTERVAL GOSUB",
         "ON INTERVAL=50 GOSUB 100",
         {0x95, 0x20, 0xFF, 0x85, 0x45, 0x52, 0xFF, 0x94, 0xEF, 0x0F, 0x32, 0x20, 0x8D, 0x20, 0x0E,
          0x64, 0x00},
         "100",
         ""},
        {"INTERVAL ON", "INTERVAL ON", {0xFF, 0x85, 0x45, 0x52, 0xFF, 0x94, 0x20, 0x95}, "", ""},
        {"ON STRIG GOSUB",
         "ON STRIG GOSUB 10,0",
         {0x95, 0x20, 0xFF, 0xA3, 0x20, 0x8D, 0x20, 0x0E, 0x0A, 0x00, 0x2C, 0x0E, 0x00, 0x00},
         "10",
         ""},
        {"ON SPRITE GOSUB",
         "ON SPRITE GOSUB 500",
         {0x95, 0x20, 0xC7, 0x20, 0x8D, 0x20, 0x0E, 0xF4, 0x01},
         "500",
         ""},
        {"ON STOP GOSUB",
         "ON STOP GOSUB 500",
         {0x95, 0x20, 0x90, 0x20, 0x8D, 0x20, 0x0E, 0xF4, 0x01},
         "500",
         ""},
        {"LIST's range",
         "LIST 10-20",
         {0x93, 0x20, 0x0E, 0x0A, 0x00, 0xF2, 0x0E, 0x14, 0x00},
         "~10 ~20",
         ""},
        {"LLIST", "LLIST 100", {0x9E, 0x20, 0x0E, 0x64, 0x00}, "~100", ""},
        {"DELETE's range",
         "DELETE 10-20",
         {0xA8, 0x20, 0x0E, 0x0A, 0x00, 0xF2, 0x0E, 0x14, 0x00},
         "~10 ~20",
         ""},
        {"RENUM's old line alone names a line",
         "RENUM 100,10,10",
         {0xAA, 0x20, 0x0E, 0x64, 0x00, 0x2C, 0x0E, 0x0A, 0x00, 0x2C, 0x0E, 0x0A, 0x00},
         "~10",
         ""},
        {"AUTO makes lines",
         "AUTO 10,10",
         {0xA9, 0x20, 0x0E, 0x0A, 0x00, 0x2C, 0x0E, 0x0A, 0x00},
         "",
         ""},
        {"ERL is compared, not jumped to",
         "IF ERL=100 THEN 200",
         {0x8B, 0x20, 0xE1, 0xEF, 0x0E, 0x64, 0x00, 0x20, 0xDA, 0x20, 0x0E, 0xC8, 0x00},
         "200",
         ""},
        {"a number in a string",
         "PRINT \"GOTO 100\"",
         {0x91, 0x20, 0x22, 0x47, 0x4F, 0x54, 0x4F, 0x20, 0x31, 0x30, 0x30, 0x22},
         "",
         ""},
        {"an unclosed string",
         "PRINT \"GOTO 100",
         {0x91, 0x20, 0x22, 0x47, 0x4F, 0x54, 0x4F, 0x20, 0x31, 0x30, 0x30},
         "",
         ""},
        {"a comment",
         "'GOTO 100 A",
         {0x3A, 0x8F, 0xE6, 0x47, 0x4F, 0x54, 0x4F, 0x20, 0x31, 0x30, 0x30, 0x20, 0x41},
         "",
         ""},
        {"a comment after a statement",
         "GOTO 10:REM GOTO 20",
         {0x89, 0x20, 0x0E, 0x0A, 0x00, 0x3A, 0x8F, 0x20, 0x47, 0x4F, 0x54, 0x4F, 0x20, 0x32, 0x30},
         "10",
         ""},
        {"DATA",
         "DATA GOTO 100,A",
         {0x84, 0x20, 0x47, 0x4F, 0x54, 0x4F, 0x20, 0x31, 0x30, 0x30, 0x2C, 0x41},
         "",
         ""},
        {"a colon ends DATA",
         "DATA 1:GOTO 10",
         {0x84, 0x20, 0x31, 0x3A, 0x89, 0x20, 0x0E, 0x0A, 0x00},
         "10",
         ""},
        {"a colon in a string of DATA does not",
         "DATA \"A:GOTO 5\":GOTO 10",
         {0x84, 0x20, 0x22, 0x41, 0x3A, 0x47, 0x4F, 0x54, 0x4F, 0x20, 0x35, 0x22, 0x3A, 0x89, 0x20,
          0x0E, 0x0A, 0x00},
         "10",
         ""},
        {"a name after GOTO", "GOTO A1", {0x89, 0x20, 0x41, 0x31}, "", "A1!"},
        {"a constant after the statement",
         "GOTO 10:A=20",
         {0x89, 0x20, 0x0E, 0x0A, 0x00, 0x3A, 0x41, 0xEF, 0x0F, 0x14},
         "10",
         "A!"},
        {"PRINT's number is no line", "PRINT 100", {0x91, 0x20, 0x0F, 0x64}, "", ""},
        {"line 256 holds a zero byte",
         "GOTO 256:GOSUB 512",
         {0x89, 0x20, 0x0E, 0x00, 0x01, 0x3A, 0x8D, 0x20, 0x0E, 0x00, 0x02},
         "256 512",
         ""},
    };
    for (const Case& c : cases) ExpectBothForms(c);
}

TEST(ProgramMap, VariablesByTheNameMsxBasicSees) {
    const Case cases[] = {
        {"plain names", "A=B+C1", {0x41, 0xEF, 0x42, 0xF1, 0x43, 0x31}, "", "A! B! C1!"},
        {"type marks",
         "A$=B%+C!+D#",
         {0x41, 0x24, 0xEF, 0x42, 0x25, 0xF1, 0x43, 0x21, 0xF1, 0x44, 0x23},
         "",
         "A$ B% C! D#"},
        {"arrays",
         "DIM A(10),B$(5)",
         {0x86, 0x20, 0x41, 0x28, 0x0F, 0x0A, 0x29, 0x2C, 0x42, 0x24, 0x28, 0x16, 0x29},
         "",
         "A!() B$()"},
        {"an array and a plain variable are two",
         "A(1)=A",
         {0x41, 0x28, 0x12, 0x29, 0xEF, 0x41},
         "",
         "A! A!()"},
        {"a blank before the parenthesis",
         "A (1)=0",
         {0x41, 0x20, 0x28, 0x12, 0x29, 0xEF, 0x11},
         "",
         "A!()"},
        {"two characters tell names apart",
         "SCALE=SCREW",
         {0x53, 0x43, 0x41, 0x4C, 0x45, 0xEF, 0x53, 0x43, 0x52, 0x45, 0x57},
         "",
         "SC!"},
        {"a keyword inside a name parts it",
         "SCORE=1",
         {0x53, 0x43, 0xF7, 0x45, 0xEF, 0x12},
         "",
         "E! SC!"},
        {"in lower case", "score=1", {0x53, 0x43, 0xF7, 0x45, 0xEF, 0x12}, "", "E! SC!"},
        {"FOR and NEXT",
         "FOR I=1 TO 10:NEXT I",
         {0x82, 0x20, 0x49, 0xEF, 0x12, 0x20, 0xD9, 0x20, 0x0F, 0x0A, 0x3A, 0x83, 0x20, 0x49},
         "",
         "I!"},
        {"a function of DEF FN",
         "DEF FNA(X)=X*2",
         {0x97, 0x20, 0xDE, 0x41, 0x28, 0x58, 0x29, 0xEF, 0x58, 0xF3, 0x13},
         "",
         "X!"},
        {"a CALL's name",
         "CALL PAINT(X)",
         {0xCA, 0x20, 0x50, 0x41, 0x49, 0x4E, 0x54, 0x28, 0x58, 0x29},
         "",
         "X!"},
        {"CALL's short form", "_MUSIC", {0x5F, 0x4D, 0x55, 0x53, 0x49, 0x43}, "", ""},
        {"SET PAGE",
         "SET PAGE 1,0",
         {0xD2, 0x20, 0x50, 0x41, 0x47, 0x45, 0x20, 0x12, 0x2C, 0x11},
         "",
         ""},
        {"OPEN ... AS",
         "OPEN \"GRP:\" AS #1",
         {0xB0, 0x20, 0x22, 0x47, 0x52, 0x50, 0x3A, 0x22, 0x20, 0x41, 0x53, 0x20, 0x23, 0x12},
         "",
         ""},
        // APPEND is stored as APP and END.
        {"OPEN ... FOR APPEND",
         "OPEN \"F\" FOR APPEND AS #1",
         {0xB0, 0x20, 0x22, 0x46, 0x22, 0x20, 0x82, 0x20, 0x41, 0x50, 0x50, 0x81, 0x20, 0x41, 0x53,
          0x20, 0x23, 0x12},
         "",
         ""},
        {"AS and a file number",
         "OPEN \"F\" AS1",
         {0xB0, 0x20, 0x22, 0x46, 0x22, 0x20, 0x41, 0x53, 0x31},
         "",
         ""},
        {"FIELD ... AS",
         "FIELD #1,10 AS A$",
         {0xB1, 0x20, 0x23, 0x12, 0x2C, 0x0F, 0x0A, 0x20, 0x41, 0x53, 0x20, 0x41, 0x24},
         "",
         "A$"},
        {"ERASE names arrays", "ERASE A,B", {0xA5, 0x20, 0x41, 0x2C, 0x42}, "", "A!() B!()"},
        {"DEFINT",
         "DEFINT A-Z:A=1",
         {0xAC, 0x20, 0x41, 0xF2, 0x5A, 0x3A, 0x41, 0xEF, 0x12},
         "",
         "A%"},
        {"DEFSTR with a list",
         "DEFSTR S,T-U:S=T+V",
         {0xAB, 0x20, 0x53, 0x2C, 0x54, 0xF2, 0x55, 0x3A, 0x53, 0xEF, 0x54, 0xF1, 0x56},
         "",
         "S$ T$ V!"},
        {"a mark against DEFINT",
         "DEFINT A:A!=A",
         {0xAC, 0x20, 0x41, 0x3A, 0x41, 0x21, 0xEF, 0x41},
         "",
         "A! A%"},
        {"&B is a constant", "A=&B101", {0x41, 0xEF, 0x26, 0x42, 0x31, 0x30, 0x31}, "", "A!"},
        {"PRINT #", "PRINT #1,A", {0x91, 0x20, 0x23, 0x12, 0x2C, 0x41}, "", "A!"},
        {"names in strings, DATA and comments",
         "A$=\"B\":DATA C:'D",
         {0x41, 0x24, 0xEF, 0x22, 0x42, 0x22, 0x3A, 0x84, 0x20, 0x43, 0x3A, 0x8F, 0xE6, 0x44},
         "",
         "A$"},
    };
    for (const Case& c : cases) ExpectBothForms(c);
}

// Letters that MSX-BASIC reads as part of a statement are no variables:
// LINE's box flags, the logical operations of the MSX2 graphics statements
// (TPSET is stored as T and PSET, TAND as TAN and D, TOR as TO and R), the
// options of BLOAD, BSAVE, LOAD, RUN and SAVE, and the words of PUT KANJI,
// GET DATE, OPEN, FIELD and NAME; each where the statement reads it, and a
// variable anywhere else. Both forms of each line give the same.
TEST(ProgramMap, WordsOfAStatementAreNoVariables) {
    const struct {
        const char* text;
        const char* variables;
    } cases[] = {
        {"LINE (0,0)-(10,10),1,BF", ""},
        {"LINE (0,0)-(10,10),15,B", ""},
        {"LINE -(X,Y),,b", "X! Y!"},
        {"IF A THEN LINE(0,0)-(POINT(1,2),Y),1,BF ELSE LINE(0,0)-(9,9),2,B", "A! Y!"},
        {"LINE (0,0)-(9,9),B", "B!"},
        {"LINE (0,0)-(9,9),C,BF,XOR", "C!"},
        {"LINE (0,0)-(9,9),C,B,TPSET", "C!"},
        {"LINE INPUT B$:LINE INPUT #1,BF$", "B$ BF$"},
        {"PSET (X,Y),C,TAND", "C! X! Y!"},
        {"PRESET (X,Y),,TPRESET", "X! Y!"},
        {"COPY (0,0)-(15,15),1 TO (X,0),0,TOR", "X!"},
        {"COPY (0,0)-(15,15),1 TO (X,0),0,TXOR", "X!"},
        {"PSET (T,D),R", "D! R! T!"},
        {"BLOAD \"GAME.BIN\",R", ""},
        {"BLOAD \"PIC.SC5\",S", ""},
        {"BSAVE \"PIC\",0,&H6A00,S", ""},
        {"BSAVE F$,S,E", "E! F$ S!"},
        {"LOAD \"GAME\",R:RUN \"GAME\",R", ""},
        {"SAVE \"GAME\",A", ""},
        {"PRINT R,S,A,B", "A! B! R! S!"},
        {"PUT SPRITE 0,(X,Y),15,P", "P! X! Y!"},
        {"COLOR SPRITE$(N)=C$", "C$ N!"},
        {"PUT KANJI (X,Y),&H2121,15", "X! Y!"},
        {"GET DATE D$", "D$"},
        {"GET #1,R", "R!"},
        {"FIELD #1,10 AS A$,20 AS B$", "A$ B$"},
        {"NAME \"A.BAS\" AS \"B.BAS\"", ""},
        {"NAME F$ AS G$", "F$ G$"},
        {"OPEN F$ FOR INPUT AS #N", "F$ N!"},
        {"CALL PAINT(X,Y):_PLAY(0,A$)", "A$ X! Y!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string listing = std::string("10 ") + c.text + "\r\n";
        const TokenizeResult tokenized = TokenizeListing(listing);
        ASSERT_TRUE(tokenized.Tokenized()) << tokenized.Message();
        EXPECT_EQ(Summarize(MapAsciiListing(listing)).variables, c.variables);
        EXPECT_EQ(Summarize(MapTokenizedProgram(tokenized.program)).variables, c.variables);
    }
}

TEST(ProgramMap, VariableSpellingsAndLines) {
    const ProgramMap map = MapAsciiListing(
        "10 DEFSTR S\n20 SCALE=\"1\":A=1\n30 SCREW$=SCALE\n40 SC=\"2\":A!=2:A%=3\n");
    const ProgramMap::Variable* sc = map.Find({'S', 'C', VariableType::String, false});
    ASSERT_NE(sc, nullptr);
    ASSERT_EQ(sc->spellings.size(), 3u);
    EXPECT_EQ(sc->spellings[0].text, "SCALE");
    EXPECT_EQ(sc->spellings[0].firstLine, 20);
    EXPECT_EQ(sc->spellings[1].text, "SCREW$");
    EXPECT_EQ(sc->spellings[1].firstLine, 30);
    EXPECT_EQ(sc->spellings[2].text, "SC");
    EXPECT_EQ(sc->lines, (std::vector<std::int32_t>{20, 30, 40}));
    EXPECT_EQ(map.NameText(sc->name), "SC");
    const ProgramMap::Variable* a = map.Find({'A', '\0', VariableType::Single, false});
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->spellings.size(), 2u);
    EXPECT_EQ(a->spellings[0].text, "A");
    EXPECT_EQ(a->spellings[1].text, "A!");
    EXPECT_EQ(a->lines, (std::vector<std::int32_t>{20, 40}));
    const ProgramMap::Variable* integer = map.Find({'A', '\0', VariableType::Integer, false});
    ASSERT_NE(integer, nullptr);
    EXPECT_EQ(map.NameText(integer->name), "A%");
}

TEST(ProgramMap, LinesThatJumpToEachLine) {
    const ProgramMap map = MapAsciiListing(
        "10 GOSUB 100:GOTO 30\n20 ON X GOTO 10,30,10\n30 IF A THEN 10 ELSE 100\n"
        "100 RETURN\n110 LIST 5000\n");
    EXPECT_EQ(map.Targets(), (std::vector<std::int32_t>{10, 30, 100, 5000}));
    auto to = [&](std::int32_t target) {
        const auto from = map.JumpsTo(target);
        return std::vector<std::int32_t>(from.begin(), from.end());
    };
    EXPECT_EQ(to(10), (std::vector<std::int32_t>{20, 30}));
    EXPECT_EQ(to(30), (std::vector<std::int32_t>{10, 20}));
    EXPECT_EQ(to(100), (std::vector<std::int32_t>{10, 30}));
    EXPECT_EQ(to(5000), (std::vector<std::int32_t>{110}));
    EXPECT_TRUE(to(20).empty());
    EXPECT_TRUE(map.HasLine(100));
    EXPECT_FALSE(map.HasLine(5000));
    ASSERT_EQ(map.Lines().size(), 5u);
    EXPECT_EQ(map.JumpsOf(1).size(), 3u);
    EXPECT_EQ(map.JumpsOf(3).size(), 0u);
}

// Line 10 starts at 0x8001 and takes 10 bytes; MSX-BASIC points at the byte
// before a line's link, so 0x800A names line 20.
TEST(ProgramMap, LinePointersNameTheLineAtTheirAddress) {
    const std::string program = test::TokenizedProgram({
        {10, {0x89, 0x20, 0x0D, 0x0A, 0x80}},
        {20, {0x8D, 0x20, 0x0D, 0x00, 0x90}},
    });
    const ProgramMap map = MapTokenizedProgram(program);
    EXPECT_EQ(Summarize(map).jumps, "20 &H9000");
    ASSERT_EQ(map.Jumps().size(), 2u);
    EXPECT_TRUE(map.Jumps()[0].pointer);
    // Saved from elsewhere in memory, the links say where.
    const ProgramMap moved = MapTokenizedProgram(
        test::TokenizedProgramAt(0xD000, {{10, {0x89, 0x20, 0x0D, 0x09, 0xD0}}, {20, {0x81}}}));
    EXPECT_EQ(Summarize(moved).jumps, "20");
}

TEST(ProgramMap, ProgramsCutShortOrInvalid) {
    // A line cut off inside its line number reads on as zeros.
    std::string cut = test::TokenizedProgram({{10, {0x89, 0x20, 0x0E, 0x64, 0x00}}});
    cut.resize(cut.size() - 4);
    EXPECT_EQ(Summarize(MapTokenizedProgram(cut)).jumps, "100");
    // Cut before it, the number reads as 0, as the decoder lists it.
    cut.resize(cut.size() - 1);
    EXPECT_EQ(Summarize(MapTokenizedProgram(cut)).jumps, "0");
    // 0xFF and a byte below 0x80 ends the map, as it ends the decoder.
    const ProgramMap invalid = MapTokenizedProgram(test::TokenizedProgram({
        {10, {0x89, 0x20, 0x0E, 0x0A, 0x00}},
        {20, {0xFF, 0x10, 0x89, 0x20, 0x0E, 0x0A, 0x00}},
        {30, {0x89, 0x20, 0x0E, 0x0A, 0x00}},
    }));
    EXPECT_EQ(Summarize(invalid).jumps, "10");
    EXPECT_TRUE(MapTokenizedProgram("").Lines().empty());
    EXPECT_TRUE(MapTokenizedProgram("\x01\x02").Lines().empty());
}

// A file is read a stretch at a time; a line longer than a stretch is read
// whole all the same, names and line numbers at both of its ends.
TEST(ProgramMap, ALineLongerThanTheBytesHeldAtATime) {
    Bytes longLine = {0x53, 0x43, 0x41, 0x4C, 0x45, 0xEF, 0x12, 0x3A};               // SCALE=1:
    for (int i = 0; i < 300000; ++i) longLine.insert(longLine.end(), {0x41, 0x3A});  // A:
    longLine.insert(longLine.end(), {0x53, 0x43, 0x52, 0x45, 0x57, 0x3A, 0x89, 0x0E, 0x14, 0x00});
    std::string program = test::TokenizedProgram(
        {{10, {0x8D, 0x0E, 0x14, 0x00}}, {15, longLine}, {20, {0x89, 0x0E, 0x0A, 0x00}}});
    test::ScratchDir dir("quillon-map");
    ASSERT_FALSE(dir.Path().empty());
    const std::string path = (dir.Path() / "LONG.BAS").string();
    std::ofstream(path, std::ios::binary) << program;
    for (const ProgramMap& map :
         {MapTokenizedProgram(ByteSource::File(path)), MapTokenizedProgram(program)}) {
        const Summary s = Summarize(map);
        EXPECT_EQ(s.jumps, "20 20 10");
        EXPECT_EQ(s.variables, "A! SC!");
        ASSERT_EQ(map.Lines().size(), 3u);
        const ProgramMap::Variable* sc = map.Find({'S', 'C', VariableType::Single, false});
        ASSERT_NE(sc, nullptr);
        ASSERT_EQ(sc->spellings.size(), 2u);
        EXPECT_EQ(sc->spellings[1].text, "SCREW");
        EXPECT_EQ(sc->lines, (std::vector<std::int32_t>{15}));
    }
}

TEST(ProgramMap, ListingLinesThatAreNoProgramLines) {
    const ProgramMap map = MapAsciiListing(
        "  10  GOTO 20\nno number\n\n20 GOTO 99999999\n30\n65530 GOTO 10\n40 X=99999999999%\n"
        "\x1A\n50 GOTO 10\n");
    ASSERT_EQ(map.Lines().size(), 3u);
    EXPECT_EQ(map.Lines()[0].number, 10);
    EXPECT_EQ(map.Lines()[1].number, 20);
    EXPECT_EQ(map.Lines()[2].number, 40);
    // Each line that is not read as written is noted, by its number where it
    // has one that MSX-BASIC takes, and by its place in the file.
    std::string notes;
    for (const ProgramMap::ListingNote& note : map.ListingNotes())
        notes += std::to_string(note.line) + "@" + std::to_string(note.fileLine) + " ";
    EXPECT_EQ(notes, "-1@2 -1@6 20@4 30@5 40@7 ");
    // What the cruncher refuses is read as blanks: the variable of line 40
    // is there, the jump to a line that cannot be is not.
    const Summary s = Summarize(map);
    EXPECT_EQ(s.jumps, "20");
    EXPECT_EQ(s.variables, "X!");
}

// Everything a map holds, as text, to compare two maps whole.
std::string Whole(const ProgramMap& map) {
    std::string text;
    for (std::size_t i = 0; i < map.Lines().size(); ++i) {
        text += std::to_string(map.Lines()[i].number) + ":";
        for (const ProgramMap::Jump& jump : map.JumpsOf(i))
            text += " " + std::to_string(static_cast<int>(jump.kind)) + "/" +
                    std::to_string(jump.keyword) + "/" + std::to_string(jump.target);
        text += "\n";
    }
    for (const ProgramMap::Variable& variable : map.Variables()) {
        text += variable.name.Text() + " ";
        for (const ProgramMap::Spelling& spelling : variable.spellings)
            text += spelling.text + "@" + std::to_string(spelling.firstLine) + ",";
        for (const std::int32_t line : variable.lines) text += " " + std::to_string(line);
        text += "\n";
    }
    return text;
}

// The listing MSX-BASIC's LIST makes of a tokenized program.
std::string Listed(const std::string& program) {
    test::Session s;
    s.crossReference = false;
    EXPECT_TRUE(s.Tokenized(program, Rendering::Msx).Loaded());
    return s.state.ListingText;
}

// MSX-BASIC loads a listing as if each line were typed: a number that comes
// again replaces its line, a number alone deletes it, and the program is in
// number order. The map of the listing is the map of the program it loads as.
TEST(ProgramMap, AListingIsMappedAsTheProgramItLoadsAs) {
    const std::string listing =
        "30 GOSUB 10:SCREW=1\r\n20 A=1:GOTO 30\r\n10 SCALE=2:RETURN\r\n20 B=2:GOTO 40\r\n"
        "40 C=3\r\n25 D=4\r\n40\r\n15 GOTO 25\r\n";
    const TokenizeResult tokenized = TokenizeListing(listing);
    ASSERT_TRUE(tokenized.Tokenized()) << tokenized.Message();
    const ProgramMap fromListing = MapAsciiListing(listing);
    EXPECT_EQ(Whole(fromListing), Whole(MapTokenizedProgram(tokenized.program)));
    EXPECT_EQ(Summarize(fromListing).jumps, "25 40 10");
    EXPECT_EQ(Summarize(fromListing).variables, "B! D! SC!");
}

TEST(ProgramMap, RealProgramsGiveOneMapFromBothForms) {
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QUILLON_FIXTURES_DIR) + "/tokenize")) {
        if (entry.path().extension() != ".BAS") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string program = ReadFile(entry.path());
        const ProgramMap fromBytes = MapTokenizedProgram(program);
        const ProgramMap fromListing = MapAsciiListing(Listed(program));
        EXPECT_FALSE(fromBytes.Lines().empty());
        EXPECT_TRUE(fromListing.ListingNotes().empty());
        EXPECT_EQ(Whole(fromListing), Whole(fromBytes));
        ++files;
    }
    EXPECT_EQ(files, 10);
}

TEST(ProgramMap, RandomListingsGiveOneMapFromBothForms) {
    int jumps = 0;
    int variables = 0;
    for (std::uint32_t seed = 1; seed <= 500; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const TokenizeResult tokenized =
            TokenizeListing(test::RandomListing(seed).Generate(static_cast<int>(seed % 30)));
        ASSERT_TRUE(tokenized.Tokenized()) << tokenized.Message();
        const ProgramMap fromBytes = MapTokenizedProgram(tokenized.program);
        const ProgramMap fromListing = MapAsciiListing(Listed(tokenized.program));
        ASSERT_EQ(Whole(fromListing), Whole(fromBytes));
        jumps += static_cast<int>(fromBytes.Jumps().size());
        variables += static_cast<int>(fromBytes.Variables().size());
    }
    EXPECT_GT(jumps, 500) << "the listings must hold jumps";
    EXPECT_GT(variables, 500) << "and variables";
}

}  // namespace
}  // namespace quillon
