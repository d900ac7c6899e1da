#include "renumber/LineLayout.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

// 10 PRINT is stored as link, number, PRINT's token and 0: six bytes.
constexpr std::string_view Listing = "10 PRINT\n20 GOTO 10\n";

std::string Tokenized(std::string_view listing, std::uint32_t base = 0x8001) {
    TokenizeOptions options;
    options.base = base;
    return TokenizeListing(listing, options).program;
}

TEST(LineLayout, ATokenizedProgramsLinesLieWhereItsFirstLinkPutsThem) {
    for (const std::uint32_t base : {0x8001u, 0xC001u}) {
        const ProgramLayout layout =
            LayoutOfProgram(Tokenized(Listing, base), ProgramKind::Tokenized);
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_EQ(layout.lines[0].address, base);
        EXPECT_EQ(layout.lines[0].bytes, 6u);
        EXPECT_EQ(layout.lines[1].address, base + 6);
        EXPECT_EQ(layout.lines[1].bytes, 10u);  // GOTO, a blank, 0x0E and its word
        EXPECT_EQ(layout.lines[1].number, 20);
        EXPECT_TRUE(layout.problem.empty());
    }
}

TEST(LineLayout, AListingsLinesLieWhereItsTokenizedFormWouldPutThem) {
    TokenizeOptions options;
    options.base = 0xD001;
    const ProgramLayout layout =
        LayoutOfProgram("20 GOTO 10\n10 PRINT\n", ProgramKind::Ascii, options);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].number, 10);
    EXPECT_EQ(layout.lines[0].address, 0xD001u);
    EXPECT_EQ(layout.lines[1].address, 0xD007u);
    EXPECT_FALSE(LayoutOfProgram("10 GOTO 70000\n", ProgramKind::Ascii).problem.empty());
}

TEST(LineLayout, AProgramCutShortHasTheLinesBeforeTheCut) {
    const std::string program = Tokenized(Listing);
    const ProgramLayout layout = LayoutOfProgram(program.substr(0, 12), ProgramKind::Tokenized);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.problem, "the program is cut short in line 20");
}

TEST(LineLayout, TheListingShowsEachLineAtItsAddress) {
    EXPECT_EQ(AddressedListing(Listing, ProgramKind::Tokenized,
                               LayoutOfProgram(Tokenized(Listing), ProgramKind::Tokenized)),
              "8001 10 PRINT\n8007 20 GOTO 10\n");
    // A line typed again is stored once, where its last typing puts it.
    const std::string_view typedAgain = "20 END\n10 PRINT\n\n20 GOTO 10";
    EXPECT_EQ(AddressedListing(typedAgain, ProgramKind::Ascii,
                               LayoutOfProgram(typedAgain, ProgramKind::Ascii)),
              "     20 END\n8001 10 PRINT\n     \n8007 20 GOTO 10");
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

TEST(LineLayout, ALineInMemoryAsTheViewerTellsIt) {
    const LineInMemory line{210, 0x8123, 45};
    EXPECT_EQ(LineInMemoryText(line), "line 210 at &H8123, 45 bytes");
    EXPECT_EQ(ShortLineInMemoryText(line), "&H8123, 45 bytes");
    EXPECT_EQ(LineInMemoryText({0, 0x801, 5}), "line 0 at &H0801, 5 bytes");
}

}  // namespace
}  // namespace quillon
