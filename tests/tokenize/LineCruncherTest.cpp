// The line cruncher against what MSX-BASIC stores for a typed line: the
// codes of its keyword table, the constant forms of its numeric conversion
// (0x11-0x1A, 0x0F, 0x1C, 0x1D and 0x1F with BCD, 0x0B and 0x0C, 0x0E after
// the keywords that take line numbers), and lines of real programs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ProgramBytes.h"
#include "tokenize/LineCruncher.h"

namespace quillon {
namespace {

using test::Bytes;

struct Case {
    const char* what;
    std::string text;
    Bytes bytes;
};

template <std::size_t N>
void ExpectCrunched(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.text);
        std::string out;
        const CrunchFault fault = CrunchLine(c.text, out);
        EXPECT_EQ(fault.kind, CrunchFault::None);
        EXPECT_EQ(out, test::ToString(c.bytes));
    }
}

TEST(LineCruncher, KeywordsAtEveryLetterWithoutWordBoundaries) {
    const Case cases[] = {
        {"a statement keyword", "PRINT", {0x91}},
        {"in lower case", "print", {0x91}},
        {"in mixed case", "PrInT", {0x91}},
        {"run together", "FORI=1TO9", {0x82, 0x49, 0xEF, 0x12, 0xD9, 0x1A}},
        {"after a name", "C2AND2", {0x43, 0x32, 0xF6, 0x13}},
        {"inside a name", "SCORE", {0x53, 0x43, 0xF7, 0x45}},
        {"a keyword then a name", "SETPAGE1", {0xD2, 0x50, 0x41, 0x47, 0x45, 0x31}},
        // INTERVAL has no code of its own: INT, E, R and VAL (SAMPLE1.BAS).
        {"INTERVAL", "INTERVAL ON", {0xFF, 0x85, 0x45, 0x52, 0xFF, 0x94, 0x20, 0x95}},
        {"a function", "LEFT$(A$,1)", {0xFF, 0x81, 0x28, 0x41, 0x24, 0x2C, 0x12, 0x29}},
        {"a function is two bytes", "X=SIN(Y)", {0x58, 0xEF, 0xFF, 0x89, 0x28, 0x59, 0x29}},
        {"ERROR, not ERR and OR", "ERROR 5", {0xA6, 0x20, 0x16}},
        {"ERR", "ERR", {0xE2}},
        {"INPUT, not INP", "INPUT A", {0x85, 0x20, 0x41}},
        {"INP", "INP(1)", {0xFF, 0x90, 0x28, 0x12, 0x29}},
        {"INPUT$ is INPUT and $", "A$=INPUT$(1)", {0x41, 0x24, 0xEF, 0x85, 0x24, 0x28, 0x12, 0x29}},
        {"LOCATE, not LOC", "LOCATE 1,2", {0xD8, 0x20, 0x12, 0x2C, 0x13}},
        {"DEFINT, not DEF", "DEFINT A", {0xAC, 0x20, 0x41}},
        {"DEF FN", "DEF FNA(X)", {0x97, 0x20, 0xDE, 0x41, 0x28, 0x58, 0x29}},
        {"TAB( takes its parenthesis", "TAB(5)", {0xDB, 0x16, 0x29}},
        {"SPC( takes its parenthesis", "SPC(5)", {0xDF, 0x16, 0x29}},
        {"TAB without one is a name", "TAB", {0x54, 0x41, 0x42}},
        {"GO TO is GOTO", "GO TO 10", {0x89, 0x20, 0x0E, 0x0A, 0x00}},
        {"the operators",
         "A=B+C-D*E/F^G\\H<I>J",
         {0x41, 0xEF, 0x42, 0xF1, 0x43, 0xF2, 0x44, 0xF3, 0x45, 0xF4, 0x46, 0xF5, 0x47, 0xFC, 0x48,
          0xF0, 0x49, 0xEE, 0x4A}},
        {"the word operators",
         "A AND B OR C XOR D EQV E IMP F MOD G",
         {0x41, 0x20, 0xF6, 0x20, 0x42, 0x20, 0xF7, 0x20, 0x43, 0x20, 0xF8, 0x20, 0x44,
          0x20, 0xF9, 0x20, 0x45, 0x20, 0xFA, 0x20, 0x46, 0x20, 0xFB, 0x20, 0x47}},
        {"? is PRINT", "?A", {0x91, 0x41}},
        {"blanks stay where they stand", "A  =  1", {0x41, 0x20, 0x20, 0xEF, 0x20, 0x20, 0x12}},
        {"names in upper case", "abc=x", {0x41, 0x42, 0x43, 0xEF, 0x58}},
        // 0x10 and 0x1E lie among the constant prefixes but start none.
        {"other bytes as they are", "A;#@\x10\x1E", {0x41, 0x3B, 0x23, 0x40, 0x10, 0x1E}},
        {"a graphic character is one", "A\x01PLAY", {0x41, 0x01, 0x50, 0x4C, 0x41, 0x59}},
    };
    ExpectCrunched(cases);
}

TEST(LineCruncher, DigitsInNamesStayText) {
    const Case cases[] = {
        {"a name with digits", "A34=N2", {0x41, 0x33, 0x34, 0xEF, 0x4E, 0x32}},
        {"a subscript is a number", "A(1)", {0x41, 0x28, 0x12, 0x29}},
        {"after a type mark", "A%=1", {0x41, 0x25, 0xEF, 0x12}},
        {"after a keyword that ends in a letter", "TO9", {0xD9, 0x1A}},
        {"&B stays text", "&B101", {0x26, 0x42, 0x31, 0x30, 0x31}},
    };
    ExpectCrunched(cases);
}

TEST(LineCruncher, LineNumbersAfterTheKeywordsThatTakeThem) {
    const Case cases[] = {
        {"GOTO", "GOTO 100", {0x89, 0x20, 0x0E, 0x64, 0x00}},
        {"GOSUB run together", "GOSUB1000", {0x8D, 0x0E, 0xE8, 0x03}},
        {"THEN", "THEN 10", {0xDA, 0x20, 0x0E, 0x0A, 0x00}},
        {"RESTORE", "RESTORE 5", {0x8C, 0x20, 0x0E, 0x05, 0x00}},
        {"RESUME", "RESUME 10", {0xA7, 0x20, 0x0E, 0x0A, 0x00}},
        {"RETURN", "RETURN 10", {0x8E, 0x20, 0x0E, 0x0A, 0x00}},
        {"RUN", "RUN 10", {0x8A, 0x20, 0x0E, 0x0A, 0x00}},
        {"a list goes on after commas",
         "ON X GOTO 10,20",
         {0x95, 0x20, 0x58, 0x20, 0x89, 0x20, 0x0E, 0x0A, 0x00, 0x2C, 0x0E, 0x14, 0x00}},
        {"and after operators", "GOTO-789", {0x89, 0xF2, 0x0E, 0x15, 0x03}},
        {"LIST", "LIST 10-20", {0x93, 0x20, 0x0E, 0x0A, 0x00, 0xF2, 0x0E, 0x14, 0x00}},
        {"LLIST", "LLIST 10", {0x9E, 0x20, 0x0E, 0x0A, 0x00}},
        {"DELETE", "DELETE 10-20", {0xA8, 0x20, 0x0E, 0x0A, 0x00, 0xF2, 0x0E, 0x14, 0x00}},
        {"AUTO", "AUTO 10,5", {0xA9, 0x20, 0x0E, 0x0A, 0x00, 0x2C, 0x0E, 0x05, 0x00}},
        {"RENUM", "RENUM 100,10", {0xAA, 0x20, 0x0E, 0x64, 0x00, 0x2C, 0x0E, 0x0A, 0x00}},
        {"ERL",
         "IF ERL=100 THEN 200",
         {0x8B, 0x20, 0xE1, 0xEF, 0x0E, 0x64, 0x00, 0x20, 0xDA, 0x20, 0x0E, 0xC8, 0x00}},
        {"ELSE",
         "THEN 10 ELSE 20",
         {0xDA, 0x20, 0x0E, 0x0A, 0x00, 0x20, 0x3A, 0xA1, 0x20, 0x0E, 0x14, 0x00}},
        {"the highest", "GOTO 65529", {0x89, 0x20, 0x0E, 0xF9, 0xFF}},
        {"a name ends the list", "THEN A=10", {0xDA, 0x20, 0x41, 0xEF, 0x0F, 0x0A}},
        {"a keyword ends it", "THEN PRINT 5", {0xDA, 0x20, 0x91, 0x20, 0x16}},
        {"a colon ends it",
         "GOTO 10:PRINT 5",
         {0x89, 0x20, 0x0E, 0x0A, 0x00, 0x3A, 0x91, 0x20, 0x16}},
        {"&H stays a constant", "GOTO &H10", {0x89, 0x20, 0x0C, 0x10, 0x00}},
    };
    ExpectCrunched(cases);
}

TEST(LineCruncher, IntegerConstants) {
    const Case cases[] = {
        {"0", "0", {0x11}},
        {"9", "9", {0x1A}},
        {"10", "10", {0x0F, 0x0A}},
        {"255", "255", {0x0F, 0xFF}},
        {"256", "256", {0x1C, 0x00, 0x01}},
        {"32767", "32767", {0x1C, 0xFF, 0x7F}},
        {"leading zeros", "007", {0x18}},
        {"a minus is the operator", "-5", {0xF2, 0x16}},
        {"a plus too", "+5", {0xF1, 0x16}},
        {"% on an integer", "5%", {0x16}},
        {"% cuts the fraction off", "1.9%", {0x12}},
        {"% on a large single", "1234.5%", {0x1C, 0xD2, 0x04}},
    };
    ExpectCrunched(cases);
}

TEST(LineCruncher, SingleAndDoubleConstants) {
    const Case cases[] = {
        {"above 32767", "32768", {0x1D, 0x45, 0x32, 0x76, 0x80}},
        {"six digits", "123456", {0x1D, 0x46, 0x12, 0x34, 0x56}},
        {"a point", "1.5", {0x1D, 0x41, 0x15, 0x00, 0x00}},
        {"no digit before the point", ".5", {0x1D, 0x40, 0x50, 0x00, 0x00}},
        {"zeros after the point", "0.05", {0x1D, 0x3F, 0x50, 0x00, 0x00}},
        {"a point at the end", "1.", {0x1D, 0x41, 0x10, 0x00, 0x00}},
        {"!", "5!", {0x1D, 0x41, 0x50, 0x00, 0x00}},
        {"zero as a single", "0!", {0x1D, 0x00, 0x00, 0x00, 0x00}},
        {"#", "5#", {0x1F, 0x41, 0x50, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"zero as a double", "0#", {0x1F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"a single made double", "1.5#", {0x1F, 0x41, 0x15, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"seven digits make a double",
         "1234567",
         {0x1F, 0x47, 0x12, 0x34, 0x56, 0x70, 0x00, 0x00, 0x00}},
        {"leading zeros are no digits", "0.0012345", {0x1D, 0x3E, 0x12, 0x34, 0x50}},
        {"! rounds a double from the seventh digit", "1234567!", {0x1D, 0x47, 0x12, 0x34, 0x57}},
        {"rounding carries into the exponent", "9999999!", {0x1D, 0x48, 0x10, 0x00, 0x00}},
        {"a double rounds from the fifteenth digit",
         "3.14159265358979",
         {0x1F, 0x41, 0x31, 0x41, 0x59, 0x26, 0x53, 0x58, 0x98}},
        {"digits past the fifteenth are ignored",
         "123456789012345678",
         {0x1F, 0x52, 0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x35}},
        {"E", "1E3", {0x1D, 0x44, 0x10, 0x00, 0x00}},
        {"e", "1e3", {0x1D, 0x44, 0x10, 0x00, 0x00}},
        {"E with a sign", "1.5E+2", {0x1D, 0x43, 0x15, 0x00, 0x00}},
        {"a negative exponent", "1E-3", {0x1D, 0x3E, 0x10, 0x00, 0x00}},
        {"E keeps six digits a single", "1.23456E3", {0x1D, 0x44, 0x12, 0x34, 0x56}},
        {"not counting zeros before them", "0.00123456E3", {0x1D, 0x41, 0x12, 0x34, 0x56}},
        {"E keeps seven digits a double",
         "1.234567E3",
         {0x1F, 0x44, 0x12, 0x34, 0x56, 0x70, 0x00, 0x00, 0x00}},
        {"zeros among them count",
         "1000000E0",
         {0x1F, 0x47, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        // Two programs that MSX-BASIC saved itself store doubles so: 45ja-fp
        // of r8format (PRINT with -4.1234567890123E+20) and code.bas of
        // MSX-BASIC-Intermediate-code (D=1.2345678901235E+14 and on).
        {"a listed double reads back as one",
         "-4.1234567890123E+20",
         {0xF2, 0x1F, 0x55, 0x41, 0x23, 0x45, 0x67, 0x89, 0x01, 0x23}},
        {"and another",
         "1.2345678901235E+14",
         {0x1F, 0x4F, 0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x35}},
        {"! makes a single of seven digits", "1.234567!", {0x1D, 0x41, 0x12, 0x34, 0x57}},
        {"# a double of six", "1.23456#", {0x1F, 0x41, 0x12, 0x34, 0x56, 0x00, 0x00, 0x00, 0x00}},
        {"D", "1D3", {0x1F, 0x44, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"D on seven digits", "1.234567D3", {0x1F, 0x44, 0x12, 0x34, 0x56, 0x70, 0x00, 0x00, 0x00}},
        {"the largest exponent", "1E62", {0x1D, 0x7F, 0x10, 0x00, 0x00}},
        {"E before LSE is ELSE", "1ELSE", {0x12, 0x3A, 0xA1}},
        {"E before QV is EQV", "1EQV1", {0x12, 0xF9, 0x12}},
        {"a second point ends it",
         "1.2.3",
         {0x1D, 0x41, 0x12, 0x00, 0x00, 0x1D, 0x40, 0x30, 0x00, 0x00}},
    };
    ExpectCrunched(cases);
}

TEST(LineCruncher, HexAndOctalConstants) {
    const Case cases[] = {
        {"&H", "&HFF", {0x0C, 0xFF, 0x00}},
        {"&h in lower case", "&h1f", {0x0C, 0x1F, 0x00}},
        {"the largest", "&HFFFF", {0x0C, 0xFF, 0xFF}},
        {"no digits", "&H", {0x0C, 0x00, 0x00}},
        {"&O", "&O17", {0x0B, 0x0F, 0x00}},
        {"an octal digit ends at 8", "&O18", {0x0B, 0x01, 0x00, 0x19}},
        {"& alone", "&", {0x26}},
    };
    ExpectCrunched(cases);
}

TEST(LineCruncher, TextKeptAsItStands) {
    const Case cases[] = {
        {"a string", "PRINT \"a:b\"", {0x91, 0x20, 0x22, 0x61, 0x3A, 0x62, 0x22}},
        {"keywords in a string", "\"PRINT\"", {0x22, 0x50, 0x52, 0x49, 0x4E, 0x54, 0x22}},
        {"an unclosed string", "\"ab", {0x22, 0x61, 0x62}},
        {"constant prefixes in a string", "\"\x0C\xFF\"", {0x22, 0x0C, 0xFF, 0x22}},
        {"REM", "REM a=1", {0x8F, 0x20, 0x61, 0x3D, 0x31}},
        {"REM at any letter", "PREMIUM", {0x50, 0x8F, 0x49, 0x55, 0x4D}},
        {"the apostrophe", "A=1'x:y", {0x41, 0xEF, 0x12, 0x3A, 0x8F, 0xE6, 0x78, 0x3A, 0x79}},
        {"DATA up to a colon outside quotes",
         "DATA a,\"b:c\",1:PRINT",
         {0x84, 0x20, 0x61, 0x2C, 0x22, 0x62, 0x3A, 0x63, 0x22, 0x2C, 0x31, 0x3A, 0x91}},
        {"DATA keeps keywords as text",
         "DATA FOR,'x",
         {0x84, 0x20, 0x46, 0x4F, 0x52, 0x2C, 0x27, 0x78}},
        {"ELSE behind a colon", "ELSE", {0x3A, 0xA1}},
        {"ELSE after one", ":ELSE", {0x3A, 0x3A, 0xA1}},
    };
    ExpectCrunched(cases);
}

TEST(LineCruncher, CallNamesStayText) {
    const Case cases[] = {
        {"CALL", "CALL TURBO ON", {0xCA, 0x20, 0x54, 0x55, 0x52, 0x42, 0x4F, 0x20, 0x4F, 0x4E}},
        {"run together", "CALLTURBOON", {0xCA, 0x54, 0x55, 0x52, 0x42, 0x4F, 0x4F, 0x4E}},
        {"_ in lower case, arguments crunched",
         "_turbo on(P(),E)",
         {0x5F, 0x54, 0x55, 0x52, 0x42, 0x4F, 0x20, 0x4F, 0x4E, 0x28, 0x50, 0x28, 0x29, 0x2C, 0x45,
          0x29}},
        {"a number argument",
         "_RAMDISK(0)",
         {0x5F, 0x52, 0x41, 0x4D, 0x44, 0x49, 0x53, 0x4B, 0x28, 0x11, 0x29}},
        {"a keyword as the name",
         "CALL USR(&HF37D)",
         {0xCA, 0x20, 0x55, 0x53, 0x52, 0x28, 0x0C, 0x7D, 0xF3, 0x29}},
        {"up to a colon", "_SYSTEM:PRINT", {0x5F, 0x53, 0x59, 0x53, 0x54, 0x45, 0x4D, 0x3A, 0x91}},
        {"up to a comment",
         "_SYSTEM'x",
         {0x5F, 0x53, 0x59, 0x53, 0x54, 0x45, 0x4D, 0x3A, 0x8F, 0xE6, 0x78}},
        {"up to a string", "CALL A\"b\"", {0xCA, 0x20, 0x41, 0x22, 0x62, 0x22}},
    };
    ExpectCrunched(cases);
}

TEST(LineCruncher, LinesOfRealPrograms) {
    const Case cases[] = {
        // CHGKEY.BAS line 190
        {"IF THEN and ELSE with line numbers",
         "IF A$=\"1\" THEN RESTORE 240 ELSE RESTORE 280",
         {0x8B, 0x20, 0x41, 0x24, 0xEF, 0x22, 0x31, 0x22, 0x20, 0xDA, 0x20, 0x8C, 0x20,
          0x0E, 0xF0, 0x00, 0x20, 0x3A, 0xA1, 0x20, 0x8C, 0x20, 0x0E, 0x18, 0x01}},
        // SAMPLE1.BAS line 17
        {"DIM and ON INTERVAL",
         "DIM X(5000):DIMY(5000):XY=60:ON INTERVAL=7 GOSUB 200",
         {0x86, 0x20, 0x58, 0x28, 0x1C, 0x88, 0x13, 0x29, 0x3A, 0x86, 0x59, 0x28, 0x1C,
          0x88, 0x13, 0x29, 0x3A, 0x58, 0x59, 0xEF, 0x0F, 0x3C, 0x3A, 0x95, 0x20, 0xFF,
          0x85, 0x45, 0x52, 0xFF, 0x94, 0xEF, 0x18, 0x20, 0x8D, 0x20, 0x0E, 0xC8, 0x00}},
    };
    ExpectCrunched(cases);
}

std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

struct FaultCase {
    const char* what;
    std::string text;
    CrunchFault::Kind kind;
    std::size_t begin;
    std::size_t end;
};

TEST(LineCruncher, FaultsLeaveTheOutputAsItWas) {
    const FaultCase cases[] = {
        {"&H above &HFFFF", "A=&H10000", CrunchFault::Overflow, 2, 9},
        {"&O above &HFFFF", "A=&O200000", CrunchFault::Overflow, 2, 10},
        {"too large for a double", "A=1E63", CrunchFault::Overflow, 2, 6},
        {"too large for an integer", "A=40000%", CrunchFault::Overflow, 2, 8},
        {"a line number above 65529", "GOTO 65530", CrunchFault::LineNumberTooLarge, 5, 10},
        {"a constant prefix", "A\x0C", CrunchFault::StrayByte, 1, 2},
        {"the function prefix", "A\xFF", CrunchFault::StrayByte, 1, 2},
        {"a keyword's code", "A\x8F", CrunchFault::StrayByte, 1, 2},
        {"one with no name", "A\x80", CrunchFault::StrayByte, 1, 2},
        {"one in a CALL name", "_A\x1D", CrunchFault::StrayByte, 2, 3},
        {"a digit's code",
         "GOTO \x1A"
         "100",
         CrunchFault::StrayByte, 5, 6},
        {"the lowest", "A\x11", CrunchFault::StrayByte, 1, 2},
        {"the code of 10", "A\x1B", CrunchFault::StrayByte, 1, 2},
        {"too long", std::string(MaxCrunchedLine + 1, 'A'), CrunchFault::LineTooLong, 0,
         MaxCrunchedLine + 1},
        {"too long once crunched", Repeated("1#,", 32), CrunchFault::LineTooLong, 0, 96},
        {"one byte too long once crunched", Repeated("1#", 35) + "1", CrunchFault::LineTooLong, 0,
         71},
        {"a long comment", "'" + std::string(MaxCrunchedLine, 'x'), CrunchFault::LineTooLong, 0,
         MaxCrunchedLine + 1},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out = "before";
        const CrunchFault fault = CrunchLine(c.text, out);
        EXPECT_EQ(fault.kind, c.kind);
        EXPECT_EQ(fault.begin, c.begin);
        EXPECT_EQ(fault.end, c.end);
        EXPECT_EQ(out, "before");
    }
}

TEST(LineCruncher, TheLongestLineFits) {
    std::string out;
    EXPECT_EQ(CrunchLine(std::string(MaxCrunchedLine, 'A'), out).kind, CrunchFault::None);
    EXPECT_EQ(out.size(), MaxCrunchedLine);
    EXPECT_EQ(CrunchLine("'" + std::string(MaxCrunchedLine - 3, 'x'), out).kind, CrunchFault::None);
    EXPECT_EQ(out.size(), MaxCrunchedLine);
    // A digit and # make a double's nine bytes, the most that two characters
    // make: a short line's bytes are not counted as they are written, and
    // this one takes all there are.
    EXPECT_EQ(CrunchLine(Repeated("1#", 35), out).kind, CrunchFault::None);
    EXPECT_EQ(out.size(), MaxCrunchedLine);
}

// The start of a line, its end not yet read: a fault that whatever follows
// leaves, none while what follows could still make the line right.
TEST(LineCruncher, TheStartOfALineTellsWhatNoEndCanMend) {
    const std::string fits = Repeated("A=1:", 78);  // 312 bytes
    const struct {
        const char* what;
        std::string start;
        CrunchFault::Kind kind;
    } cases[] = {
        {"a long comment", "REM " + std::string(400, 'x'), CrunchFault::LineTooLong},
        {"a long string", "A$=\"" + std::string(400, 'x'), CrunchFault::LineTooLong},
        {"many keywords", Repeated("PRINT", 400), CrunchFault::LineTooLong},
        {"a stray byte", "A\x80" + std::string(400, 'x'), CrunchFault::StrayByte},
        {"a constant too large, ended", "A=1E99:" + std::string(400, 'x'), CrunchFault::Overflow},
        // More digits never make these smaller.
        {"a long &H constant", "A=&H" + std::string(400, '1'), CrunchFault::Overflow},
        {"a long line number", "GOTO " + std::string(400, '9'), CrunchFault::LineNumberTooLarge},
        {"a short start", "PRINT", CrunchFault::None},
        {"zeros before a digit", "A=" + std::string(400, '0'), CrunchFault::None},
        // 1E99 could yet be 1E99 and more digits, 9...9 followed by D-80.
        {"a constant at the end", "A=" + std::string(70, '9'), CrunchFault::None},
        {"a keyword at the end", fits + "PRIN", CrunchFault::None},
        {"a name at the end", fits + "ABCD", CrunchFault::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CrunchLineStart(c.start).kind, c.kind);
    }
    // What the last two start may become: a line that fits, or one too long.
    std::string out;
    EXPECT_EQ(CrunchLine(fits + "PRINT", out).kind, CrunchFault::None);
    EXPECT_EQ(CrunchLine(fits + "ABCD", out).kind, CrunchFault::LineTooLong);
    EXPECT_EQ(CrunchLine("A=" + std::string(70, '9') + "D-80", out).kind, CrunchFault::None);
}

// Each step of the cruncher, where it began in the text and in the bytes:
// GOTO, the blank, the line number, the colon, A, = and B.
TEST(LineCruncher, StepsSayWhereEachThingCameFrom) {
    std::string plain;
    std::string out;
    std::vector<CrunchStep> steps = {{99, 99}};
    ASSERT_EQ(CrunchLine("GOTO 10:A=B", plain).kind, CrunchFault::None);
    ASSERT_EQ(CrunchLine("GOTO 10:A=B", out, steps).kind, CrunchFault::None);
    EXPECT_EQ(out, plain);
    std::string shown;
    for (const CrunchStep& step : steps)
        shown += std::to_string(step.text) + "/" + std::to_string(step.bytes) + " ";
    EXPECT_EQ(shown, "0/0 4/1 5/2 7/5 8/6 9/7 10/8 ");
}

}  // namespace
}  // namespace quillon
