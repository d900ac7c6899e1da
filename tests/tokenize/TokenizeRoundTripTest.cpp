// Tokenizing and listing undo each other: a tokenized listing, listed as
// MSX-BASIC lists it and tokenized again, gives the same bytes; and real
// programs, saved as SAVE "X",A saves them, tokenize back to their own bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "output/AsciiListingWriter.h"
#include "support/LoadSession.h"
#include "support/RandomListing.h"
#include "support/ReadFile.h"
#include "tokenize/ListingTokenizer.h"

namespace quillon {
namespace {

using test::ReadFile;

// The listing file LIST would save of a tokenized program: CR LF and the
// end-of-file mark.
std::string SavedListing(const std::string& program) {
    test::Session s;
    EXPECT_EQ(s.Tokenized(program, Rendering::Msx).status, LoadStatus::Ok);
    return AsciiListingBytes(s.state.ListingText) + '\x1A';
}

TEST(TokenizeRoundTrip, ListingsTokenizeAgainToTheSameBytes) {
    int lines = 0;
    for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string listing = test::RandomListing(seed).Generate(static_cast<int>(seed % 30));
        const TokenizeResult first = TokenizeListing(listing);
        ASSERT_TRUE(first.Tokenized()) << first.Message() << "\n" << listing;
        const std::string saved = SavedListing(first.program);
        const TokenizeResult again = TokenizeListing(saved);
        ASSERT_TRUE(again.Tokenized()) << again.Message() << "\n" << saved;
        ASSERT_EQ(again.program, first.program) << listing << "\n" << saved;
        lines += static_cast<int>(std::count(saved.begin(), saved.end(), '\n'));
    }
    EXPECT_GT(lines, 20000) << "the listings must hold lines";
}

// The program up to its end mark, the zero link, and the address it was
// saved from, which the first line's link tells: its line starts there.
struct SavedProgram {
    std::string bytes;
    std::uint32_t base = 0;
};

SavedProgram ProgramOf(const std::string& file, std::size_t firstLineBytes) {
    auto word = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(file.at(at)) |
                                          static_cast<unsigned char>(file.at(at + 1)) << 8);
    };
    SavedProgram program;
    program.base = word(1) - static_cast<std::uint32_t>(firstLineBytes);
    std::size_t at = 1;
    for (std::uint32_t address = program.base, link = word(at); link != 0; link = word(at)) {
        at += link - address;
        address = link;
    }
    program.bytes = file.substr(0, at + 2);
    return program;
}

TEST(TokenizeRoundTrip, RealProgramsTokenizeBackToTheirBytes) {
    int programs = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(QUILLON_FIXTURES_DIR "/tokenize")) {
        if (entry.path().extension() != ".BAS") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string file = ReadFile(entry.path());
        const TokenizeResult atDefault = TokenizeListing(SavedListing(file));
        ASSERT_TRUE(atDefault.Tokenized()) << atDefault.Message();
        // The first line's length, from its link at the default address.
        const auto firstLink =
            static_cast<std::uint32_t>(static_cast<unsigned char>(atDefault.program.at(1)) |
                                       static_cast<unsigned char>(atDefault.program.at(2)) << 8);
        const SavedProgram saved = ProgramOf(file, firstLink - 0x8001);
        TokenizeOptions options;
        options.base = saved.base;
        const TokenizeResult result = TokenizeListing(SavedListing(file), options);
        ASSERT_TRUE(result.Tokenized()) << result.Message();
        EXPECT_EQ(result.program, saved.bytes);
        ++programs;
    }
    EXPECT_GE(programs, 10);
}

}  // namespace
}  // namespace quillon
