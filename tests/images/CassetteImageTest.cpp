// Cassette images built byte by byte: blocks behind the marker at multiples
// of 8, headers of ten type bytes and a 6-character name.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "images/Images.h"
#include "support/CassetteBytes.h"
#include "support/LoadSession.h"
#include "support/ProgramBytes.h"

namespace quillon {
namespace {

using test::Cassette;

// 10 PRINT "HI" : 20 GOTO 10, kept on tape without its 0xFF and with zeros after it.
const std::string Program = test::TokenizedProgram(
    {{10, {0x91, 0x20, 0x22, 'H', 'I', 0x22}}, {20, {0x89, 0x20, 0x0E, 0x0A, 0x00}}});
const std::string TapeProgram = test::TapeProgram(Program);

std::string LongListing() {
    std::string text;
    for (int n = 10; n <= 400; n += 10)
        text += std::to_string(n) + " PRINT \"LINE " + std::to_string(n) + "\"\r\n";
    return text;
}

using Row = std::tuple<std::string, MemberKind, std::int64_t, bool>;

TEST(CassetteImage, ListsEveryFileWithItsKind) {
    const std::string listing = LongListing();
    ASSERT_GT(listing.size(), 2u * 256);
    const std::string binary("\x00\xC0\x01\xC0\x00\xC0\xC9\x00", 8);
    Cassette tape;
    tape.Header('\xD3', "HELLO").Block(TapeProgram);
    tape.Header('\xEA', "LIST").AsciiBlocks(listing);
    tape.Header('\xD0', "CODE").Block(binary);
    tape.Block("raw loader bytes");
    tape.Header('\xEA', "SHORT").AsciiBlocks("10 END\r\n");
    const ImageListing list = ListImage("tape.cas", tape.Bytes());
    ASSERT_EQ(list.error, "");
    EXPECT_TRUE(list.notices.empty());
    std::vector<Row> rows;
    for (const ImageMember& m : list.members) rows.emplace_back(m.name, m.kind, m.size, m.opens);
    EXPECT_EQ(rows, (std::vector<Row>{
                        {"HELLO", MemberKind::Tokenized, 1 + TapeProgram.size(), true},
                        {"LIST", MemberKind::Ascii, listing.size(), true},
                        {"CODE", MemberKind::Binary, binary.size(), false},
                        {"BLOCK", MemberKind::Other, 16, true},
                        {"SHORT", MemberKind::Ascii, 8, true},
                    }));
    EXPECT_EQ(list.members[2].problem, "a binary file (BLOAD), not a BASIC program");

    // The program gets its 0xFF back; the listing ends where its 0x1A is.
    const MemberBytes hello = ReadImageMember("tape.cas", tape.Bytes(), "hello");
    EXPECT_EQ(hello.error, "");
    EXPECT_EQ(hello.bytes, "\xFF" + TapeProgram);
    EXPECT_EQ(ReadImageMember("tape.cas", tape.Bytes(), "List").bytes, listing);
    EXPECT_EQ(ReadImageMember("tape.cas", tape.Bytes(), "SHORT").bytes, "10 END\r\n");
    EXPECT_EQ(ReadImageMember("tape.cas", tape.Bytes(), "CODE").error,
              "a binary file (BLOAD), not a BASIC program");
    EXPECT_EQ(ReadImageMember("tape.cas", tape.Bytes(), "BLOCK").bytes, "raw loader bytes");
}

TEST(CassetteImage, TheProgramListsAsTheFileItWasSavedFrom) {
    Cassette tape;
    tape.Header('\xD3', "HELLO").Block(TapeProgram);
    test::Session fromTape, fromFile;
    ASSERT_TRUE(fromTape.Tokenized(ReadImageMember("t.cas", tape.Bytes(), "HELLO").bytes).Loaded());
    ASSERT_TRUE(fromFile.Tokenized(Program).Loaded());
    EXPECT_EQ(fromTape.state.ListingText, "10 PRINT \"HI\"\n20 GOTO 10\n");
    EXPECT_EQ(fromTape.state.ListingText, fromFile.state.ListingText);
}

TEST(CassetteImage, NamesAreUniqueAndTypable) {
    Cassette tape;
    tape.Header('\xD3', "GAME").Block(TapeProgram);
    tape.Header('\xD3', "game").Block(TapeProgram);
    tape.Header('\xD3', "").Block(TapeProgram);
    tape.Header('\xD3', "A:B/C").Block(TapeProgram);
    tape.Block("x").Block("y");
    const ImageListing list = ListImage("t.cas", tape.Bytes());
    std::vector<std::string> names;
    for (const ImageMember& m : list.members) names.push_back(m.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"GAME", "game~2", "NONAME", "A_B_C", "BLOCK", "BLOCK~2"}));
    EXPECT_EQ(ReadImageMember("t.cas", tape.Bytes(), "BLOCK~2").bytes, "y");
}

TEST(CassetteImage, ToldByItsMarkerOrItsName) {
    Cassette tape;
    tape.Header('\xD3', "HELLO").Block(TapeProgram);
    EXPECT_EQ(ImageFormatOf("tape.bin", tape.Bytes()), ImageFormat::Cassette);
    EXPECT_EQ(ImageFormatOf("TAPE.CaS", "junk"), ImageFormat::Cassette);
    EXPECT_EQ(ListImage("TAPE.CAS", "junk").error,
              "no cassette block marker (1F A6 DE BA CC 13 7D 74) in the image");
}

TEST(DamagedCassetteImage, EachDamageIsNamed) {
    struct Case {
        const char* what;
        std::string image;
        std::string problem;  // of the first member
        std::string notice;
    };
    const std::string block(256, 'A');
    const std::vector<Case> cases = {
        {"program header at the end", Cassette().Header('\xD3', "P").Bytes(),
         "its data block is missing: the image ends after its header", ""},
        {"program header before the next file",
         Cassette().Header('\xD3', "P").Header('\xD3', "Q").Block(TapeProgram).Bytes(),
         "its data block is missing: the next file starts after its header", ""},
        {"listing without its end mark", Cassette().Header('\xEA', "L").Block(block).Bytes(),
         "it has no end mark (0x1A): the image ends after 1 data block", ""},
        {"listing cut short by the next file",
         Cassette()
             .Header('\xEA', "L")
             .Block(block)
             .Block(block)
             .Header('\xD3', "Q")
             .Block(TapeProgram)
             .Bytes(),
         "it has no end mark (0x1A): the next file starts after 2 data blocks", ""},
        {"listing block truncated",
         Cassette().Header('\xEA', "L").Block(block).Block(std::string(100, 'B')).Bytes(),
         "its data block 2 is truncated (100 of 256 bytes)", ""},
        {"bytes before the first block",
         "junk" + std::string(4, '\0') + Cassette().Header('\xD3', "P").Bytes(),
         "its data block is missing: the image ends after its header",
         "8 bytes before the first block are not read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ImageListing list = ListImage("bad.cas", c.image);
        ASSERT_EQ(list.error, "");
        ASSERT_FALSE(list.members.empty());
        EXPECT_EQ(list.members[0].kind, MemberKind::Damaged);
        EXPECT_EQ(list.members[0].problem, c.problem);
        EXPECT_EQ(list.notices.empty() ? "" : list.notices[0], c.notice);
        EXPECT_EQ(ReadImageMember("bad.cas", c.image, list.members[0].name).error, c.problem);
    }
}

}  // namespace
}  // namespace quillon
