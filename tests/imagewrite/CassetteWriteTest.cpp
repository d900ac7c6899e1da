// Files written to cassette images, compared byte for byte with tapes built
// from the format (support/CassetteBytes.h) and read back by the reader.
#include "imagewrite/CassetteWrite.h"

#include <gtest/gtest.h>

#include <string>

#include "images/Images.h"
#include "support/CassetteBytes.h"
#include "support/ProgramBytes.h"

namespace quillon {
namespace {

using imagewrite::CassetteWrite;
using test::Cassette;

// 10 PRINT "HI"
const std::string Program = test::TokenizedProgram({{10, {0x91, 0x20, 0x22, 'H', 'I', 0x22}}});

std::string LongListing() {
    std::string text;
    for (int n = 10; n <= 300; n += 10) text += std::to_string(n) + " PRINT \"LINE\"\r\n";
    return text;
}

TEST(CassetteWrite, WritesAsCsaveAndSaveCasDo) {
    const std::string listing = LongListing();
    ASSERT_GT(listing.size(), 256u);
    std::string tape;
    CassetteWrite write(tape);
    ASSERT_EQ(write.Refusal(), "");
    EXPECT_EQ(write.Put("HELLO", Program), "");
    // The end mark of a listing saved with SAVE "X",A is the tape's own.
    EXPECT_EQ(write.Put("LIST", listing + "\x1A"), "");
    Cassette expected;
    expected.Header('\xD3', "HELLO").Block(test::TapeProgram(Program));
    expected.Header('\xEA', "LIST").AsciiBlocks(listing);
    EXPECT_EQ(tape, expected.Bytes());

    EXPECT_EQ(ReadImageMember("t.cas", tape, "HELLO").bytes.substr(0, Program.size()), Program);
    EXPECT_EQ(ReadImageMember("t.cas", tape, "LIST").bytes, listing);
}

TEST(CassetteWrite, ReplacesAFileWhereItStandsAndKeepsTheOthers) {
    const std::string binary("\x00\xC0\x01\xC0\x00\xC0\xC9\x00", 8);
    Cassette before;
    before.Header('\xEA', "FIRST").AsciiBlocks("10 REM A\r\n");
    before.Header('\xD3', "GAME").Block(test::TapeProgram(Program));
    before.Header('\xD0', "CODE").Block(binary);
    before.Block("raw loader bytes");
    std::string tape = before.Bytes();
    const std::string other = LongListing();
    ASSERT_EQ(CassetteWrite(tape).Put("game", other), "");
    Cassette after;
    after.Header('\xEA', "FIRST").AsciiBlocks("10 REM A\r\n");
    after.Header('\xEA', "game").AsciiBlocks(other);
    after.Header('\xD0', "CODE").Block(binary);
    after.Block("raw loader bytes");
    EXPECT_EQ(tape, after.Bytes());

    ASSERT_EQ(CassetteWrite(tape).Remove("GAME"), "");
    Cassette removed;
    removed.Header('\xEA', "FIRST").AsciiBlocks("10 REM A\r\n");
    removed.Header('\xD0', "CODE").Block(binary);
    removed.Block("raw loader bytes");
    EXPECT_EQ(tape, removed.Bytes());
}

TEST(CassetteWrite, RefusesWhatATapeCannotHold) {
    Cassette damaged;
    damaged.Header('\xEA', "CUT").Block("10 PRINT");  // no end mark
    struct Row {
        std::string tape, name, bytes, error;
    };
    const std::vector<Row> rows = {
        {"", "TOOLONG", Program, "the name \"TOOLONG\" is longer than the 6 characters"},
        {"", "", Program, "a cassette file needs a name"},
        {"", "A\tB", Program, "holds a control character"},
        {"", "CODE", "\xFE\x00\xC0\x01\xC0\x00\xC0\xC9", "a binary file"},
        {"", "LIST", "10 REM \x1A\r\n20 END\r\n", "holds the byte 26 at 7"},
        {damaged.Bytes(), "NEW", Program, "CUT on the tape is damaged"},
    };
    for (const Row& row : rows) {
        std::string tape = row.tape;
        CassetteWrite write(tape);
        const std::string error =
            write.Refusal().empty() ? write.Put(row.name, row.bytes) : write.Refusal();
        EXPECT_NE(error.find(row.error), std::string::npos) << row.name << ": " << error;
        EXPECT_EQ(tape, row.tape) << row.name;
    }
    std::string tape = damaged.Bytes();
    EXPECT_NE(CassetteWrite(tape).Remove("CUT").find("damaged"), std::string::npos);
    std::string empty;
    EXPECT_EQ(CassetteWrite(empty).Remove("NONE"), "there is no file NONE on the tape");
}

}  // namespace
}  // namespace quillon
