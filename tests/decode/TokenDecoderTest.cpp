#include "decode/TokenDecoder.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/FiveLineProgram.h"
#include "support/LoadSession.h"
#include "support/ProgramBytes.h"

namespace quillon {
namespace {

using test::Bytes;
using namespace std::string_literals;
using test::TokenizedProgram;

TEST(DecodeTokenFile, FiveLineProgramOfEveryKindOfToken) {
    test::Session s;
    const LoadResult result = s.Tokenized(test::FiveLineProgramBytes);
    ASSERT_EQ(result.status, LoadStatus::Ok);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(s.state.ListingText, test::FiveLineProgramListing);
    EXPECT_EQ(result.listing, test::FiveLineProgramListing);
    EXPECT_EQ(FormatCount(result.size), "103");
    EXPECT_EQ(FormatCount(result.rowc), "5");
    EXPECT_EQ(s.state.Builder.PendingLine, "");

    EXPECT_EQ(s.Refs(0x91), "10,30,40,50");  // PRINT
    EXPECT_EQ(s.Refs(0xEF), "20");           // "=" twice on line 20, recorded once
    EXPECT_EQ(s.Refs(0x89), "20");           // GOTO
    EXPECT_EQ(s.Refs(0x84), "30");           // DATA
    EXPECT_EQ(s.Refs(0x8B), "40");           // IF
    EXPECT_EQ(s.Refs(0xEE), "40");           // ">"
    EXPECT_EQ(s.Refs(0xDA), "40");           // THEN
    EXPECT_EQ(s.Refs(0x01), "40");           // LEFT$
    EXPECT_EQ(s.Refs(0xA1), "") << "ELSE after a colon records nothing";
    EXPECT_EQ(s.Refs(0x8F), "") << "neither do the apostrophe and :REM";
    EXPECT_EQ(s.state.Keywords.FillTokenList(),
              (std::vector<std::string>{"01 : LEFT$", "84 : DATA", "89 : GOTO", "8B : IF",
                                        "91 : PRINT", "DA : THEN", "EE : >", "EF : ="}));
}

struct BodyCase {
    const char* name;
    Bytes body;
    std::string shown;  // the line after "10 "
};

// Decodes a one-line program numbered 10; returns the line without "10 " and
// its LF.
std::string DecodeLine(const Bytes& body, test::Session& s) {
    EXPECT_EQ(s.Tokenized(TokenizedProgram({{10, body}})).status, LoadStatus::Ok);
    const std::string& text = s.state.ListingText;
    if (text.size() < 4 || text.compare(0, 3, "10 ") != 0 || text.back() != '\n') return "?" + text;
    return text.substr(3, text.size() - 4);
}

TEST(DecodeTokenFile, RendersEveryKindOfByte) {
    const std::string nul(1, '\0');
    const BodyCase cases[] = {
        {"octal shown in decimal", {0x0B, 0x0F, 0x00}, "15"},
        {"hex", {0x0C, 0xFF, 0x00}, "&HFF"},
        {"hex zero", {0x0C, 0x00, 0x00}, "&H0"},
        {"hex four digits", {0x0C, 0xFF, 0xFF}, "&HFFFF"},
        {"byte constant", {0x0F, 0x2A}, "42"},
        {"word constant", {0x1C, 0x39, 0x30}, "12345"},
        {"word constant unsigned", {0x1C, 0xFF, 0xFF}, "65535"},
        {"line number", {0x0E, 0x0A, 0x00}, "10"},
        {"digits", {0x11, 0x2C, 0x1A}, "0,9"},
        {"line pointer takes its address",
         {0x0D, 0x34, 0x80, 0x41},
         "{Not yet implementated line reference}A"},
        {"single", {0x1D, 0x41, 0x15, 0x00, 0x00}, "1.5"},
        {"double", {0x1F, 0x45, 0x12, 0x34, 0x50, 0x00, 0x00, 0x00, 0x00}, "12345#"},
        {"ELSE", {0x3A, 0xA1, 0x20, 0x91}, "ELSE PRINT"},
        {"apostrophe", {0x91, 0x3A, 0x8F, 0xE6, 0x78}, "PRINT'x"},
        {":REM keeps its comment",
         {0x3A, 0x8F, 0x20, 0x91, 0x01, 0x41},
         ":REM \x91\x01"
         "A"},
        {"REM keeps its comment",
         {0x8F, 0x20, 0x91, 0xFF, 0x22, 0x3A, 0xA1},
         "REM \x91\xFF\":\xA1"},
        {"apostrophe keeps graphic characters",
         {0x3A, 0x8F, 0xE6, 0x01, 0x41, 0x91},
         "'\x01"
         "A\x91"},
        {"colon at the end", {0x91, 0x3A}, "PRINT:"},
        {"colon before a held zero", {0x3A, 0x8F, 0x00}, ":REM"},
        {"string keeps keyword bytes",
         {0x91, 0x22, 0x91, 0xFF, 0x41, 0x22, 0x91},
         "PRINT\"\x91\xFF"
         "A\"PRINT"},
        {"DATA keeps keyword bytes up to a colon",
         {0x84, 0x91, 0xFF, 0x41, 0x3A, 0x91},
         "DATA\x91\xFF"
         "A:PRINT"},
        {"a quoted colon does not end DATA", {0x84, 0x22, 0x3A, 0x22, 0x91}, "DATA\":\"\x91"},
        {"constant bytes in a string are characters",
         {0x22, 0x0E, 0x11, 0x1C, 0x22, 0x91},
         "\"\x0E\x11\x1C\"PRINT"},
        {"constant bytes in DATA are characters", {0x84, 0x0C, 0x1D, 0x3A, 0x11}, "DATA\x0C\x1D:0"},
        {"0x80 is no keyword",
         {0x80, 0x41},
         "\x80"
         "A"},
        {"unnamed keyword shows nothing", {0xE6, 0xFD, 0xFE, 0x41}, "A"},
        {"unnamed function shows nothing", {0xFF, 0x80, 0x41}, "A"},
        {"control bytes stay", {0x09, 0x0A, 0x1B, 0x10}, "\t\n\x1B\x10"},
        {"blanks as stored", {0x20, 0x20, 0x91, 0x20}, "  PRINT "},
    };
    for (const BodyCase& c : cases) {
        test::Session s;
        EXPECT_EQ(DecodeLine(c.body, s), c.shown) << c.name;
    }
}

// MSX-BASIC never tokenizes a string: a colon inside one is a character, and
// the byte after it the string's next, whatever it would mean after a colon
// outside (ELSE, :REM, the apostrophe). Outside strings the colon rules hold.
// Both renderings alike.
TEST(DecodeTokenFile, ColonInsideAStringIsACharacter) {
    struct Case {
        const char* name;
        Bytes body;
        std::string shown;       // the line after "10 "
        const char* printLines;  // PRINT's references, line 20 holding one too
    };
    const Case cases[] = {
        {"colon and the ELSE byte",
         {0x91, 0x20, 0x22, 0x3A, 0xA1, 0x22},
         "PRINT \":\xA1\"",
         "10,20"},
        {"colon and the REM byte, then a statement",
         {0x91, 0x20, 0x22, 0x3A, 0x8F, 0x41, 0x22, 0x3A, 0x91},
         "PRINT \":\x8F"
         "A\":PRINT",
         "10,20"},
        {"colon, REM and the apostrophe byte",
         {0x22, 0x3A, 0x8F, 0xE6, 0x22, 0x91},
         "\":\x8F\xE6\"PRINT",
         "10,20"},
        {"colon and the function prefix",
         {0x22, 0x3A, 0xFF, 0x41, 0x22, 0x91},
         "\":\xFF"
         "A\"PRINT",
         "10,20"},
        {"colon before the closing quote",
         {0x22, 0x3A, 0x22, 0x3A, 0xA1, 0x91},
         "\":\"ELSEPRINT",
         "10,20"},
        {"two colons", {0x22, 0x3A, 0x3A, 0xA1, 0x22}, "\"::\xA1\"", "20"},
        {"colon at the end of an unclosed string", {0x91, 0x22, 0x3A}, "PRINT\":", "10,20"},
        {"in a DATA string",
         {0x84, 0x22, 0x3A, 0xA1, 0x22, 0x3A, 0x91},
         "DATA\":\xA1\":PRINT",
         "10,20"},
        {"a string opened by the byte after a colon",
         {0x3A, 0x22, 0x3A, 0xA1, 0x22, 0x91},
         ":\":\xA1\"PRINT",
         "10,20"},
        {"outside: ELSE", {0x3A, 0xA1, 0x91}, "ELSEPRINT", "10,20"},
        {"outside: the apostrophe", {0x3A, 0x8F, 0xE6, 0x91}, "'\x91", "20"},
        {"outside: :REM", {0x3A, 0x8F, 0x91}, ":REM\x91", "20"},
        {"outside: DATA ends", {0x84, 0x41, 0x3A, 0x91}, "DATAA:PRINT", "10,20"},
    };
    for (const Case& c : cases) {
        for (const Rendering rendering : {Rendering::Viewer, Rendering::Msx}) {
            SCOPED_TRACE(std::string(c.name) + (rendering == Rendering::Msx ? " (MSX)" : ""));
            test::Session s;
            ASSERT_EQ(s.Tokenized(TokenizedProgram({{10, c.body}, {20, {0x91}}}), rendering).status,
                      LoadStatus::Ok);
            EXPECT_EQ(s.state.ListingText, "10 " + c.shown + "\n20 PRINT\n");
            EXPECT_EQ(s.Refs(0x91), c.printLines);
            EXPECT_EQ(s.Refs(0xA1), "") << "ELSE";
            EXPECT_EQ(s.Refs(0x8F), "") << "REM";
        }
    }
}

TEST(DecodeTokenFile, RecordsKeywordsOutsideStringsDataAndComments) {
    test::Session s;
    DecodeLine({0x8F, 0x91}, s);
    EXPECT_EQ(s.Refs(0x8F), "10") << "REM itself is a keyword";
    EXPECT_EQ(s.Refs(0x91), "") << "PRINT in its comment is not";

    DecodeLine({0xFF, 0x80, 0xE6}, s);
    EXPECT_EQ(s.Refs(0x00), "10");
    EXPECT_EQ(s.Refs(0xE6), "10");

    DecodeLine({0x84, 0x91, 0x22, 0x3A, 0x22, 0x91, 0x3A, 0x91}, s);
    EXPECT_EQ(s.Refs(0x91), "10") << "only the PRINT after DATA's end";
}

TEST(DecodeTokenFile, KeepsEveryHighByteOfStringsCommentsAndData) {
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        const std::string c(1, static_cast<char>(b));
        test::Session s;
        EXPECT_EQ(DecodeLine({0x91, 0x22, b, 0x22}, s), "PRINT\"" + c + "\"") << byte;
        EXPECT_EQ(DecodeLine({0x84, b, 0x2C, b}, s), "DATA" + c + "," + c) << byte;
        EXPECT_EQ(DecodeLine({0x8F, b, b}, s), "REM" + c + c) << byte;
        EXPECT_EQ(DecodeLine({0x3A, 0x8F, 0xE6, b}, s), "'" + c) << byte;
    }
}

TEST(DecodeTokenFile, LineStateStartsAfreshOnEveryLine) {
    test::Session s;
    const LoadResult result = s.Tokenized(TokenizedProgram({{10, {0x91, 0x22, 0x41}},  // unclosed
                                                            {20, {0x91}},
                                                            {30, {0x84, 0x41}},
                                                            {40, {0x91}},
                                                            {65535, {0x81}}}));
    ASSERT_EQ(result.status, LoadStatus::Ok);
    EXPECT_EQ(s.state.ListingText, "10 PRINT\"A\n20 PRINT\n30 DATAA\n40 PRINT\n65535 END\n");
    EXPECT_EQ(s.Refs(0x91), "10,20,40");
    EXPECT_EQ(result.rowc, 5);
}

TEST(DecodeTokenFile, EdgesOfTheFile) {
    {
        test::Session s;
        const LoadResult result = s.Tokenized("\xFF");
        EXPECT_EQ(result.status, LoadStatus::Ok);
        EXPECT_EQ(s.state.ListingText, "");
        EXPECT_EQ(result.size, 1);
        EXPECT_EQ(result.rowc, 0);
    }
    {
        test::Session s;  // everything after the zero link is ignored but counted in bytes
        const std::string program = TokenizedProgram({{10, {0x81}}}) + "\x01\x80\x14\x00\x91";
        const LoadResult result = s.Tokenized(program);
        EXPECT_EQ(result.status, LoadStatus::Ok);
        EXPECT_EQ(s.state.ListingText, "10 END\n");
        EXPECT_EQ(result.size, static_cast<std::int64_t>(program.size()));
    }
    {
        test::Session s;  // cut in the middle of a line: shown as far as it goes
        const LoadResult result = s.Tokenized("\xFF\x01\x80\x0A\x00\x91\x20\x22\x41"s);
        EXPECT_EQ(result.status, LoadStatus::Ok);
        EXPECT_EQ(s.state.ListingText, "10 PRINT \"A\n");
        EXPECT_EQ(result.rowc, 1);
    }
    {
        test::Session s;  // cut inside a constant: completed with zeros
        EXPECT_EQ(s.Tokenized("\xFF\x01\x80\x0A\x00\x1C\x05"s).status, LoadStatus::Ok);
        EXPECT_EQ(s.state.ListingText, "10 5\n");
    }
}

// Lines of any length, between the lines around them: a comment and a string
// of tens of kilobytes, and keyword names longer than MSX-BASIC's, with the
// cross-reference recorded and without.
TEST(DecodeTokenFile, LinesAndNamesOfAnyLength) {
    const std::string comment(100000, 'c');
    const std::string text(70000, 't');
    Bytes remLine = {0x91, 0x8F};
    remLine.insert(remLine.end(), comment.begin(), comment.end());
    Bytes stringLine = {0x91, 0x22};
    stringLine.insert(stringLine.end(), text.begin(), text.end());
    stringLine.insert(stringLine.end(), {0x22, 0x3A, 0x81});
    Bytes namesLine;
    for (int i = 0; i < 300; ++i) namesLine.insert(namesLine.end(), {0x91, 0x20, 0x81, 0x89});
    const std::string program = TokenizedProgram(
        {{10, {0x81}}, {20, remLine}, {30, stringLine}, {40, namesLine}, {50, {0x81}}});

    const std::string print(300, 'P');
    const std::string end = "ENDENDENDENDENDEN";  // one longer than a slot
    const std::string go = "GOGOGOGOGOGOGOGO";    // exactly a slot
    std::string names;
    for (int i = 0; i < 300; ++i) names += print + " " + end + go;
    const std::string expected = "10 " + end + "\n20 " + print + "REM" + comment + "\n30 " + print +
                                 "\"" + text + "\":" + end + "\n40 " + names + "\n50 " + end + "\n";
    for (const bool crossReference : {true, false}) {
        SCOPED_TRACE(crossReference ? "with the cross-reference" : "without");
        test::Session s;
        s.crossReference = crossReference;
        s.state.Keywords.KeywordTokens[0x91 - 0x80].name = print;
        s.state.Keywords.KeywordTokens[0x81 - 0x80].name = end;
        s.state.Keywords.KeywordTokens[0x89 - 0x80].name = go;
        const LoadResult result = s.Tokenized(program);
        ASSERT_EQ(result.status, LoadStatus::Ok);
        EXPECT_TRUE(s.state.ListingText == expected);
        EXPECT_EQ(s.state.Builder.PendingLine, "");
        EXPECT_EQ(result.rowc, 5);
        EXPECT_EQ(s.Refs(0x91), crossReference ? "20,30,40" : "");
        EXPECT_EQ(s.Refs(0x81), crossReference ? "10,30,40,50" : "");
    }
}

TEST(DecodeTokenFile, FailuresLeaveTheirMessageAlone) {
    struct Case {
        const char* name;
        std::string bytes;
        LoadStatus status;
        const char* message;
    };
    const std::string valid = TokenizedProgram({{10, {0x91}}});
    const Case cases[] = {
        {"empty file", "", LoadStatus::NotMsxBasic, "File is not an MSX-BASIC file"},
        {"an ASCII listing", "10 PRINT\r\n", LoadStatus::NotMsxBasic,
         "File is not an MSX-BASIC file"},
        {"function prefix before a low byte",
         TokenizedProgram({{10, {0x91}}, {20, {0x81, 0xFF, 0x41}}}), LoadStatus::Corrupted,
         "File is corrupted or contains invalid data"},
        {"function prefix as the last byte", valid.substr(0, 6) + "\x91\xFF", LoadStatus::Corrupted,
         "File is corrupted or contains invalid data"},
    };
    for (const Case& c : cases) {
        test::Session s;
        s.state.ListingText = "earlier listing\n";
        const LoadResult result = s.Tokenized(c.bytes);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        EXPECT_EQ(result.listing, "") << c.name;
        EXPECT_EQ(s.area.text, std::string(c.message) + "\n") << c.name;
        EXPECT_EQ(s.state.ListingText, "earlier listing\n") << c.name;
        EXPECT_TRUE(s.state.Keywords.FillTokenList().empty()) << c.name;
        EXPECT_EQ(s.state.Builder.PendingLine, "") << c.name;
    }
}

TEST(DecodeTokenFile, ReportsAReadError) {
    // The kernel opens this file but fails every read at offset 0.
    test::Session s;
    s.state.ListingText = "earlier listing\n";
    const LoadResult result = s.TokenizedFile("/proc/self/mem");
    EXPECT_EQ(result.status, LoadStatus::ReadFailed);
    EXPECT_EQ(result.message, "Error reading Input file!");
    EXPECT_EQ(s.area.text, "Error reading Input file!\n");
    EXPECT_EQ(s.state.ListingText, "earlier listing\n");
}

TEST(DecodeTokenFile, ReadsFilesByPath) {
    test::Session s;
    const std::string missing = ::testing::TempDir() + "no-such-dir/missing.bas";
    const LoadResult failed = s.TokenizedFile(missing);
    EXPECT_EQ(failed.status, LoadStatus::OpenFailed);
    EXPECT_EQ(s.area.text, "Error opening Input file!\n");
    EXPECT_EQ(s.state.CurrentFile.path, missing);
    EXPECT_EQ(s.state.CurrentFile.size, -1);
    EXPECT_EQ(failed.size, -1);

    const std::string path = ::testing::TempDir() + "five-lines.bas";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(test::FiveLineProgramBytes.data(), 1, test::FiveLineProgramBytes.size(), out);
    std::fclose(out);
    EXPECT_EQ(s.TokenizedFile(path).status, LoadStatus::Ok);
    EXPECT_EQ(s.state.CurrentFile.path, path);
    EXPECT_EQ(s.state.ListingText, test::FiveLineProgramListing);
    EXPECT_EQ(s.state.CurrentFile.size, 103);
    EXPECT_EQ(s.state.CurrentFile.rowc, 5);
}

}  // namespace
}  // namespace quillon
