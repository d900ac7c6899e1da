// The tokenized program of a file of either kind: a listing as the cruncher
// stores it, and a tokenized program listed as LIST lists it and tokenized
// again, which gives its own bytes back (the forms the viewer shows, octal
// in decimal and a single without its mark, would not).
#include "load/TokenizedProgram.h"

#include <gtest/gtest.h>

#include <string>

#include "support/ProgramBytes.h"

namespace quillon {
namespace {

using test::Bytes;

// PRINT &O17;1.5;A#=1D3, as the cruncher stores it.
const Bytes Line10 = {0x91, 0x20, 0x0B, 0x0F, 0x00, 0x3B, 0x1D, 0x41, 0x15, 0x00, 0x00, 0x3B,
                      0x41, 0x23, 0xEF, 0x1F, 0x44, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

TEST(TokenizedProgram, ListingIsCrunchedAtTheBaseAsked) {
    const std::string listing = "10 PRINT &O17;1.5;A#=1D3\r\n\x1A";
    const TokenizeResult atDefault =
        TokenizedProgramOf(ByteSource::Memory(listing), ProgramKind::Ascii);
    ASSERT_TRUE(atDefault.Tokenized()) << atDefault.Message();
    EXPECT_EQ(atDefault.program, test::TokenizedProgram({{10, Line10}}));
    TokenizeOptions elsewhere;
    elsewhere.base = 0x9001;
    const TokenizeResult moved =
        TokenizedProgramOf(ByteSource::Memory(listing), ProgramKind::Ascii, elsewhere);
    EXPECT_EQ(moved.program, test::TokenizedProgramAt(0x9001, {{10, Line10}}));
}

TEST(TokenizedProgram, TokenizedProgramComesBackAsItsOwnBytes) {
    const std::string program =
        test::TokenizedProgram({{10, Line10}, {20, {0x89, 0x20, 0x0E, 0x0A, 0x00}}});
    const TokenizeResult again =
        TokenizedProgramOf(ByteSource::Memory(program), ProgramKind::Tokenized);
    ASSERT_TRUE(again.Tokenized()) << again.Message();
    EXPECT_EQ(again.program, program);
}

TEST(TokenizedProgram, WhatStopsItIsTold) {
    const TokenizeResult notAProgram =
        TokenizedProgramOf(ByteSource::Memory("10 PRINT\r\n"), ProgramKind::Tokenized);
    EXPECT_FALSE(notAProgram.Tokenized());
    EXPECT_TRUE(notAProgram.program.empty());
    const TokenizeResult missing =
        TokenizedProgramOf(ByteSource::File("/nonexistent/GAME.ASC"), ProgramKind::Ascii);
    EXPECT_EQ(missing.error, "the file could not be opened");
    const TokenizeResult noNumber =
        TokenizedProgramOf(ByteSource::Memory("PRINT 1\r\n"), ProgramKind::Ascii);
    EXPECT_FALSE(noNumber.Tokenized());
    EXPECT_EQ(noNumber.errorLine, 1);
}

}  // namespace
}  // namespace quillon
