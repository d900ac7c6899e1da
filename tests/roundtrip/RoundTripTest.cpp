// Decoded programs saved as ASCII and loaded again keep their listing and
// their cross-reference; ASCII listings survive any number of saves.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "load/ProgramLoader.h"
#include "output/AsciiListingWriter.h"
#include "support/LoadSession.h"
#include "support/ProgramBytes.h"
#include "support/RandomProgram.h"

namespace quillon {
namespace {

using test::Bytes;

std::vector<std::string> References(const test::Session& s) {
    std::vector<std::string> refs;
    for (int tokenId = 0; tokenId < 256; ++tokenId) refs.push_back(s.Refs(tokenId));
    return refs;
}

TEST(RoundTrip, DecodedProgramSavedAsAsciiReadsBackTheSame) {
    int withReferences = 0;
    for (std::uint32_t seed = 1; seed <= 1500; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        test::RandomProgram generator(seed);
        const std::string program = generator.Generate(static_cast<int>(seed % 25));
        test::Session tokenized;
        ASSERT_EQ(tokenized.Tokenized(program).status, LoadStatus::Ok);
        const std::string& listing = tokenized.state.ListingText;
        ASSERT_EQ(std::count(listing.begin(), listing.end(), '\n'),
                  tokenized.state.CurrentFile.rowc)
            << "no line feed inside a line";

        const std::string saved = AsciiListingBytes(listing);
        test::Session ascii;
        ASSERT_EQ(ascii.Ascii(saved).status, LoadStatus::Ok);
        ASSERT_EQ(ascii.state.ListingText, listing);
        EXPECT_EQ(ascii.state.CurrentFile.rowc, tokenized.state.CurrentFile.rowc);
        ASSERT_EQ(References(ascii), References(tokenized));
        EXPECT_EQ(ascii.state.Keywords.FillTokenList(), tokenized.state.Keywords.FillTokenList());
        withReferences += !tokenized.state.Keywords.FillTokenList().empty();
    }
    EXPECT_GT(withReferences, 1000) << "the programs must exercise the cross-reference";
}

TEST(RoundTrip, EveryStringCharacterSurvivesTheSave) {
    // One string per line holding every code the generator allows in strings.
    Bytes body = {0x91, 0x20, 0x22};
    for (int code = 1; code <= 255; ++code)
        if (test::RandomProgram::StringCharacter(code) && code != ':')
            body.push_back(static_cast<std::uint8_t>(code));
    body.push_back(0x22);
    test::Session tokenized;
    ASSERT_EQ(tokenized.Tokenized(test::TokenizedProgram({{10, body}})).status, LoadStatus::Ok);
    test::Session ascii;
    ASSERT_EQ(ascii.Ascii(AsciiListingBytes(tokenized.state.ListingText)).status, LoadStatus::Ok);
    EXPECT_EQ(ascii.state.ListingText, tokenized.state.ListingText);
    EXPECT_EQ(ascii.state.ListingText.size(), 3 + 6 + 2 + (255 - 5) + 1u)
        << "\"10 PRINT \", two quotes, 250 characters one each, LF";
    EXPECT_EQ(References(ascii), References(tokenized));
}

// Where the round trip cannot hold, and why: the ASCII scanner finds names by
// text, with no word boundaries, while the tokens record only what they hold.
struct AsciiOnlyCase {
    const char* name;
    Bytes body;
    int tokenId;  // found in the saved text on line 10, but not in the tokens
};

TEST(RoundTrip, KnownLimitsOfTheCrossReference) {
    const AsciiOnlyCase cases[] = {
        {"a variable SCORE holds OR", {'S', 'C', 'O', 'R', 'E', 0xEF, 0x12}, 0xF7},
        {"names run together: ERR OR reads as ERROR", {0xE2, 0xF7}, 0xA6},
        {"ELSE after a colon records nothing", {0x8B, 0x20, 'A', 0x3A, 0xA1, 0x20, 0x12}, 0xA1},
        {"REM after a colon records nothing", {0x3A, 0x8F, 0x20, 'x'}, 0x8F},
        {"a negative constant shows a minus", {0x1D, 0xC1, 0x25, 0x00, 0x00}, 0xF2},
        {"&HDEF holds DEF", {0x0C, 0xEF, 0x0D}, 0x97},
    };
    for (const AsciiOnlyCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::Session tokenized;
        ASSERT_EQ(tokenized.Tokenized(test::TokenizedProgram({{10, c.body}})).status,
                  LoadStatus::Ok);
        test::Session ascii;
        ASSERT_EQ(ascii.Ascii(AsciiListingBytes(tokenized.state.ListingText)).status,
                  LoadStatus::Ok);
        EXPECT_EQ(ascii.state.ListingText, tokenized.state.ListingText);
        EXPECT_EQ(tokenized.Refs(c.tokenId), "");
        EXPECT_EQ(ascii.Refs(c.tokenId), "10");
    }
}

struct ListingLimitCase {
    const char* name;
    Bytes body;
    std::string asciiListing;  // what the saved file reads back as
    int asciiLines;
};

TEST(RoundTrip, KnownLimitsOfTheListing) {
    const ListingLimitCase cases[] = {
        {"a byte 0x0A in a string breaks the line",
         {0x22, 'A', 0x0A, 'B', 0x22},
         "10 \"A\nB\"\n",
         2},
        {"a CR in a string is dropped on reading", {0x22, 'A', 0x0D, 'B', 0x22}, "10 \"AB\"\n", 1},
        {"a line break before the end-of-file mark hides it", {0x22, 0x0A, 0x1A}, "10 \"\n", 1},
    };
    for (const ListingLimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::Session tokenized;
        ASSERT_EQ(tokenized.Tokenized(test::TokenizedProgram({{10, c.body}})).status,
                  LoadStatus::Ok);
        EXPECT_EQ(tokenized.state.CurrentFile.rowc, 1);
        test::Session ascii;
        ASSERT_EQ(ascii.Ascii(AsciiListingBytes(tokenized.state.ListingText)).status,
                  LoadStatus::Ok);
        EXPECT_EQ(ascii.state.ListingText, c.asciiListing);
        EXPECT_EQ(ascii.state.CurrentFile.rowc, c.asciiLines);
    }
}

TEST(RoundTrip, AsciiListingSurvivesSaveAndLoad) {
    std::mt19937 rng(7);
    // Mostly listing text, with the bytes that cut or end lines mixed in.
    const std::string alphabet =
        "0123456789 ABCDEFGHIJKLMNOPRSTUVXYZ$\"':=+-*/<>(),;abc\r\n\x1A\xB1\x80\xFF\t";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size());
    for (int round = 0; round < 500; ++round) {
        std::string bytes;
        for (int n = round * 3; n > 0; --n) {
            const std::size_t i = pick(rng);
            bytes += i == alphabet.size() ? '\0' : alphabet[i];
        }
        SCOPED_TRACE("round " + std::to_string(round));
        test::Session first;
        ASSERT_EQ(first.Ascii(bytes).status, LoadStatus::Ok);
        test::Session second;
        ASSERT_EQ(second.Ascii(AsciiListingBytes(first.state.ListingText)).status, LoadStatus::Ok);
        ASSERT_EQ(second.state.ListingText, first.state.ListingText);
        ASSERT_EQ(second.state.CurrentFile.rowc, first.state.CurrentFile.rowc);
        ASSERT_EQ(References(second), References(first));
    }
}

}  // namespace
}  // namespace quillon
