// Whole listings into whole programs: the lines in order with their links,
// the forms a listing comes in, and the errors, which give no program.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/FiveLineProgram.h"
#include "support/ProgramBytes.h"
#include "support/ScratchDir.h"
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

std::string Repeated(const std::string& text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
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

// Long text, quoted cut: 38 ones after &H make the 40 characters shown.
const std::string ManyOnes(100, '1');
const std::string Cut = "&H" + std::string(38, '1') + "...";

TEST(ListingTokenizer, ErrorsNameTheLineAndWhatIsWrong) {
    const ErrorCase cases[] = {
        {"no line number", "10 PRINT\nPRINT 5\n", 2,
         "P.ASC: file line 2: no line number at its start (Direct statement in file)"},
        {"a line number too large", "10 PRINT\n\n65530 END\n", 3,
         "P.ASC: file line 3: the line number 65530 is above 65529, the highest there is"},
        {"a much larger one", "99999999999 END\n", 1,
         "P.ASC: file line 1: the line number 99999999999 is above 65529, the highest there is"},
        {"&H too large", "10 A=&H10000\n", 1,
         "P.ASC:10: Overflow: &H10000 is above &HFFFF (file line 1)"},
        {"on the file line of its number", "\n2 A=&H10000\n", 2,
         "P.ASC:2: Overflow: &H10000 is above &HFFFF"},
        {"a double too large", "10 A=1E99\n", 1,
         "P.ASC:10: Overflow: 1E99 is too large for a number (file line 1)"},
        {"an integer too large", "10 A=32768%\n", 1,
         "P.ASC:10: Overflow: 32768% is above 32767 (file line 1)"},
        {"a line number after GOTO", "10 GOTO 70000\n", 1,
         "P.ASC:10: the line number 70000 is above 65529, the highest there is (file line 1)"},
        {"a line too long", "10 '" + std::string(MaxCrunchedLine, 'x') + "\n", 1,
         "P.ASC:10: its text takes more than 315 bytes when tokenized (Line buffer overflow) "
         "(file line 1)"},
        {"a byte 0", "10 PRINT\n20 \"a\0b\"\n"s, 2,
         "P.ASC:20: a byte 0, which no program line can hold (file line 2)"},
        {"a byte 0 before any number", "10 PRINT\n\0\n"s, 2,
         "P.ASC: file line 2: a byte 0, which no program line can hold"},
        {"a constant prefix", "10 A\x1C\n", 1,
         "P.ASC:10: the byte 0x1C outside a string, which MSX-BASIC would read as the start of "
         "a constant (file line 1)"},
        {"a digit's code",
         "10 GOTO \x1A"
         "100\n",
         1,
         "P.ASC:10: the byte 0x1A outside a string, which MSX-BASIC would read as the digit 9 "
         "(file line 1)"},
        {"the code of 10", "10 A=\x1B\n", 1,
         "P.ASC:10: the byte 0x1B outside a string, which MSX-BASIC would read as the constant "
         "10 (file line 1)"},
        {"the function prefix", "10 A\xFF\n", 1,
         "P.ASC:10: the byte 0xFF outside a string, which MSX-BASIC would read as a function's "
         "prefix (file line 1)"},
        {"a keyword's code", "10 A\x8F\n", 1,
         "P.ASC:10: the byte 0x8F outside a string, which MSX-BASIC would read as the keyword "
         "REM (file line 1)"},
        {"deleting a line that is not there", "10 PRINT\n20\n", 2,
         "P.ASC:20: nothing follows the line number, and no line 20 comes before it to delete "
         "(Undefined line number) (file line 2)"},
        {"deleting one twice", "10 PRINT\n10\n10\n", 3,
         "P.ASC:10: nothing follows the line number, and no line 10 comes before it to delete "
         "(Undefined line number) (file line 3)"},
        {"a program too large", LongLines(127), 0,
         "P.ASC: the program takes 33022 bytes from &H8001, more than there are up to &HFFFF "
         "(Out of memory)"},
        // One huge token is one short message.
        {"a long constant", "10 A=&H" + ManyOnes + "\n", 1,
         "P.ASC:10: Overflow: " + Cut + " is above &HFFFF (file line 1)"},
        {"a long line number", "10 GOTO 7" + ManyOnes + "\n", 1,
         "P.ASC:10: the line number 7" + std::string(39, '1') +
             "... is above 65529, the highest there is (file line 1)"},
        {"a long number of the line", "7" + ManyOnes + " END\n", 1,
         "P.ASC: file line 1: the line number 7" + std::string(39, '1') +
             "... is above 65529, the highest there is"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TokenizeResult result = TokenizeListing(c.listing);
        EXPECT_FALSE(result.Tokenized());
        EXPECT_TRUE(result.program.empty());
        EXPECT_EQ(result.errorLine, c.line);
        EXPECT_EQ(result.Message("P.ASC"), c.message);
    }
    // Without a file's name, the place alone.
    EXPECT_EQ(TokenizeListing("10 PRINT\nPRINT 5\n").Message(),
              "file line 2: no line number at its start (Direct statement in file)");
}

// A listing file whose one long line spans many of the reader's blocks.
class LongLineFile {
  public:
    explicit LongLineFile(const std::string& listing) {
        path_ = (dir_.Path() / "LONG.ASC").string();
        std::ofstream(path_, std::ios::binary) << listing;
    }
    const std::string& Path() const { return path_; }

  private:
    test::ScratchDir dir_{"quillon-long-line"};
    std::string path_;
};

TEST(ListingTokenizer, ALongLineIsRefusedWhereItPassesTheLimit) {
    constexpr std::size_t Size = 8 << 20;
    const struct {
        const char* what;
        std::string listing;
        std::string message;
    } cases[] = {
        {"a comment", "10 REM " + std::string(Size, 'x') + "\n20 END\n",
         "L:10: its text takes more than 315 bytes when tokenized (Line buffer overflow) (file "
         "line 1)"},
        {"keywords", "10 " + Repeated("PRINT", Size / 5) + "\n",
         "L:10: its text takes more than 315 bytes when tokenized (Line buffer overflow) (file "
         "line 1)"},
        {"a long &H constant", "10 A=&H" + std::string(Size, '1') + "\n",
         "L:10: Overflow: " + Cut + " is above &HFFFF (file line 1)"},
        {"a stray byte first", "10 A\x80" + std::string(Size, 'x') + "\n",
         "L:10: the byte 0x80 outside a string, which MSX-BASIC would read as a keyword's code "
         "(file line 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LongLineFile listing(c.listing);
        BufferedFile file(listing.Path());
        ASSERT_TRUE(file.IsOpen());
        const TokenizeResult result = TokenizeListing(file);
        EXPECT_EQ(result.Message("L"), c.message);
        EXPECT_LT(file.Offset(), 1 << 20) << "read on past the fault";
    }
}

TEST(ListingTokenizer, ALongLineThatFitsIsTokenized) {
    // Zeros before a digit make a long text of few bytes; a keyword that the
    // reader's blocks may cut is read whole.
    // PRINT stands across the 48th block of 64 KB.
    const std::string zeros(48 * 65536 - 2 - 317, '0');
    const LongLineFile listing("10 A=" + zeros + "1:" + Repeated("B:", 155) + "PRINT\n20 END\n");
    BufferedFile file(listing.Path());
    const TokenizeResult result = TokenizeListing(file);
    ASSERT_TRUE(result.Tokenized()) << result.Message();
    std::vector<unsigned char> line = {0x41, 0xEF, 0x12, 0x3A};
    for (int i = 0; i < 155; ++i) line.insert(line.end(), {0x42, 0x3A});
    line.push_back(0x91);
    EXPECT_EQ(result.program, TokenizedProgram({{10, line}, {20, {0x81}}}));
}

}  // namespace
}  // namespace quillon
