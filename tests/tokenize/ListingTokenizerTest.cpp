// Whole listings into whole programs: the lines in order with their links,
// the forms a listing comes in, and the errors, which give no program.
#include <gtest/gtest.h>

#include <string>

#include "support/FiveLineProgram.h"
#include "support/ProgramBytes.h"
#include "tokenize/LineCruncher.h"
#include "tokenize/ListingTokenizer.h"

namespace quillon {
namespace {

using namespace std::string_literals;
using test::TokenizedProgram;
using test::TokenizedProgramAt;

std::string Tokenized(const std::string& listing, const TokenizeOptions& options = {}) {
    const TokenizeResult result = TokenizeListing(listing, options);
    EXPECT_TRUE(result.Tokenized()) << result.Message();
    return result.program;
}

TEST(ListingTokenizer, TheFiveLineProgram) {
    EXPECT_EQ(Tokenized(test::FiveLineProgramListing), test::FiveLineProgramAt8001);
}

TEST(ListingTokenizer, TheProgramLineOfTheProgramTextArea) {
    // "10 PRINT 9" at 0x8001: its link is 0x8009, where the zero link stands.
    EXPECT_EQ(Tokenized("10 PRINT 9\r\n"),
              test::ToString({0xFF, 0x09, 0x80, 0x0A, 0x00, 0x91, 0x20, 0x1A, 0x00, 0x00, 0x00}));
}

TEST(ListingTokenizer, AnEmptyListingIsAnEmptyProgram) {
    EXPECT_EQ(Tokenized(""), test::ToString({0xFF, 0x00, 0x00}));
    EXPECT_EQ(Tokenized("\r\n\n  \n\x1A"), test::ToString({0xFF, 0x00, 0x00}));
}

TEST(ListingTokenizer, FormsOfTheSameListing) {
    const std::string expected = TokenizedProgram({{10, {0x91}}, {20, {0x81}}});
    const std::string forms[] = {
        "10 PRINT\r\n20 END\r\n",
        "10 PRINT\n20 END\n",
        "10 PRINT\n20 END",                        // no line end at the end
        "10 PRINT\r\n20 END\r\n\x1A",              // as SAVE "X",A writes it
        "10 PRINT\r\n20 END\r\n\x1A\x1A\x1A\x1A",  // padded to its record
        "10 PRINT\r\n20 END\r\n\x1Agarbage\n30 STOP\n",
        "\n10 PRINT\n\n   \n\t\n20 END\n\n",  // blank lines
        "  10 PRINT\n\t20 END\n",             // blanks before the number
        "10PRINT\n20END\n",                   // no blank after it
        "0010 PRINT\n20 END\n",               // zeros before it
        "20 END\n10 PRINT\n",                 // out of order
        "10 CLS\n20 END\n10 PRINT\n",         // a line typed again replaces it
        "10 print\n20 end\n",
    };
    for (const std::string& listing : forms) {
        SCOPED_TRACE(listing);
        EXPECT_EQ(Tokenized(listing), expected);
    }
}

TEST(ListingTokenizer, OneBlankAfterTheNumberIsDropped) {
    EXPECT_EQ(Tokenized("10  PRINT\n"), TokenizedProgram({{10, {0x20, 0x91}}}));
    EXPECT_EQ(Tokenized("10\tPRINT\n"), TokenizedProgram({{10, {0x09, 0x91}}}));
    EXPECT_EQ(Tokenized("10 PRINT \n"), TokenizedProgram({{10, {0x91, 0x20}}}));
}

TEST(ListingTokenizer, ACarriageReturnInsideALineIsKept) {
    EXPECT_EQ(Tokenized("10 \"\r\"\r\n"), TokenizedProgram({{10, {0x22, 0x0D, 0x22}}}));
}

TEST(ListingTokenizer, ANumberAloneDeletesItsLine) {
    EXPECT_EQ(Tokenized("10 PRINT\n20 END\n10\n"), TokenizedProgram({{20, {0x81}}}));
    EXPECT_EQ(Tokenized("10 PRINT\n10   \n10 END\n"), TokenizedProgram({{10, {0x81}}}));
}

TEST(ListingTokenizer, TheLowestAndHighestLineNumbers) {
    EXPECT_EQ(Tokenized("65529 END\n0 PRINT\n"), TokenizedProgram({{0, {0x91}}, {65529, {0x81}}}));
}

TEST(ListingTokenizer, ProgramsAtAnotherAddress) {
    TokenizeOptions options;
    options.base = 0xD001;
    EXPECT_EQ(Tokenized("10 PRINT\n20 END\n", options),
              TokenizedProgramAt(0xD001, {{10, {0x91}}, {20, {0x81}}}));
}

// A program of lines of 255 crunched bytes, 260 in memory each.
std::string LongLines(int lines) {
    std::string listing;
    for (int i = 0; i < lines; ++i)
        listing += std::to_string(i) + " '" + std::string(252, 'x') + "\n";
    return listing;
}

TEST(ListingTokenizer, TheProgramFitsUpToTheEndOfMemory) {
    // 126 lines take 32760 bytes and the zero link 2, from 0x8001 up to 0xFFFA.
    const TokenizeResult fits = TokenizeListing(LongLines(126));
    ASSERT_TRUE(fits.Tokenized()) << fits.Message();
    EXPECT_EQ(fits.program.size(), 1 + 126 * 260 + 2u);
    TokenizeOptions options;
    options.base = 0x10000 - 126 * 260 - 2;  // up to 0xFFFF exactly
    EXPECT_TRUE(TokenizeListing(LongLines(126), options).Tokenized());
    options.base += 1;
    const TokenizeResult over = TokenizeListing(LongLines(126), options);
    EXPECT_FALSE(over.Tokenized());
    EXPECT_TRUE(over.program.empty());
    EXPECT_EQ(over.errorLine, 0);
    EXPECT_EQ(over.Message(),
              "the program takes 32762 bytes from &H8007, more than there are "
              "up to &HFFFF (Out of memory)");
}

struct ErrorCase {
    const char* what;
    std::string listing;
    std::int64_t line;
    std::string message;
};

TEST(ListingTokenizer, ErrorsNameTheLineAndWhatIsWrong) {
    const ErrorCase cases[] = {
        {"no line number", "10 PRINT\nPRINT 5\n", 2,
         "line 2: no line number at its start (Direct statement in file)"},
        {"a line number too large", "10 PRINT\n\n65530 END\n", 3,
         "line 3: its line number is above 65529, the highest there is"},
        {"a much larger one", "99999999999 END\n", 1,
         "line 1: its line number is above 65529, the highest there is"},
        {"&H too large", "10 A=&H10000\n", 1, "line 1: Overflow: &H10000 is above &HFFFF"},
        {"a double too large", "10 A=1E99\n", 1,
         "line 1: Overflow: 1E99 is too large for a number"},
        {"an integer too large", "10 A=32768%\n", 1, "line 1: Overflow: 32768% is above 32767"},
        {"a line number after GOTO", "10 GOTO 70000\n", 1,
         "line 1: the line number 70000 is above 65529, the highest there is"},
        {"a line too long", "10 '" + std::string(MaxCrunchedLine, 'x') + "\n", 1,
         "line 1: its text takes more than 315 bytes when tokenized (Line buffer overflow)"},
        {"a byte 0", "10 PRINT\n20 \"a\0b\"\n"s, 2,
         "line 2: a byte 0, which no program line can hold"},
        {"a constant prefix", "10 A\x1C\n", 1,
         "line 1: the byte 0x1C outside a string, which MSX-BASIC would read as the start of a "
         "constant"},
        {"the function prefix", "10 A\xFF\n", 1,
         "line 1: the byte 0xFF outside a string, which MSX-BASIC would read as a function's "
         "prefix"},
        {"a keyword's code", "10 A\x8F\n", 1,
         "line 1: the byte 0x8F outside a string, which MSX-BASIC would read as the keyword REM"},
        {"deleting a line that is not there", "10 PRINT\n20\n", 2,
         "line 2: nothing follows its number 20, and no line 20 comes before it to delete "
         "(Undefined line number)"},
        {"deleting one twice", "10 PRINT\n10\n10\n", 3,
         "line 3: nothing follows its number 10, and no line 10 comes before it to delete "
         "(Undefined line number)"},
        {"a program too large", LongLines(127), 0,
         "the program takes 33022 bytes from &H8001, more than there are up to &HFFFF (Out of "
         "memory)"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TokenizeResult result = TokenizeListing(c.listing);
        EXPECT_FALSE(result.Tokenized());
        EXPECT_TRUE(result.program.empty());
        EXPECT_EQ(result.errorLine, c.line);
        EXPECT_EQ(result.Message(), c.message);
    }
}

}  // namespace
}  // namespace quillon
