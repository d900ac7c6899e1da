// .zip and .gz wrappers, written with libarchive at test time, around
// programs, mtools disk images and cassette images.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "images/Images.h"
#include "support/ImageFiles.h"
#include "support/KindCases.h"
#include "support/ProgramBytes.h"

namespace quillon {
namespace {

const std::string Program = test::TokenizedProgram({{10, {0x91, 0x20, 0x11}}});  // 10 PRINT 0
const std::string Listing = "10 PRINT 1\r\n";
const std::string Marker = "\x1F\xA6\xDE\xBA\xCC\x13\x7D\x74";

std::string Disk(const std::string& image) {
    test::WriteBytes("prog.bin", Program);
    test::WriteBytes("list.txt", Listing);
    return test::MakeDisk(image, 720,
                          {{"mcopy", "prog.bin ::GAME.BAS"}, {"mcopy", "list.txt ::LIST.ASC"}});
}

using Row = std::tuple<std::string, MemberKind, std::int64_t>;
std::vector<Row> Rows(const ImageListing& list) {
    std::vector<Row> rows;
    for (const ImageMember& m : list.members) rows.emplace_back(m.name, m.kind, m.size);
    return rows;
}

TEST(ArchiveImage, ZipOfImagesListsTheImagesThenTheirMembers) {
    const std::string disk = Disk("z.dsk");
    // A cassette with one tokenized program, named without its extension.
    const std::string tape =
        Marker + std::string(10, '\xD3') + "TAPE  " + Marker + Program.substr(1);
    const std::string zip = test::Zip({{"disks/ONE.DSK", disk},
                                       {"tape", tape},
                                       {"README.TXT", "Two images.\n"},
                                       {"LOOSE.BAS", Program}});
    EXPECT_EQ(ImageFormatOf("x", zip), ImageFormat::Zip);
    const ImageListing list = ListImage("games.zip", zip);
    ASSERT_EQ(list.error, "");
    EXPECT_EQ(Rows(list), (std::vector<Row>{
                              {"disks/ONE.DSK", MemberKind::Disk, disk.size()},
                              {"disks/ONE.DSK::GAME.BAS", MemberKind::Tokenized, Program.size()},
                              {"disks/ONE.DSK::LIST.ASC", MemberKind::Ascii, Listing.size()},
                              {"tape", MemberKind::Cassette, tape.size()},
                              {"tape::TAPE", MemberKind::Tokenized, Program.size()},
                              {"README.TXT", MemberKind::Other, 12},
                              {"LOOSE.BAS", MemberKind::Tokenized, Program.size()},
                          }));
    EXPECT_EQ(ReadImageMember("games.zip", zip, "DISKS/one.dsk::game.bas").bytes, Program);
    EXPECT_EQ(ReadImageMember("games.zip", zip, "tape::tape").bytes, Program);
    EXPECT_EQ(ReadImageMember("games.zip", zip, "loose.bas").bytes, Program);
    const MemberBytes image = ReadImageMember("games.zip", zip, "disks/ONE.DSK");
    EXPECT_EQ(image.kind, MemberKind::Disk);
    EXPECT_EQ(image.bytes, disk);
    EXPECT_EQ(ReadImageMember("games.zip", zip, "disks/ONE.DSK::NONE.BAS").error,
              "no member named NONE.BAS in disks/ONE.DSK");
    EXPECT_EQ(ReadImageMember("games.zip", zip, "README.TXT::X").error,
              "README.TXT is not an image");
}

TEST(ArchiveImage, VisitingHandsOverEveryMemberThatOpensOnce) {
    const std::string disk = Disk("v.dsk");
    const std::string zip = test::Zip({{"ONE.DSK", disk}, {"LOOSE.BAS", Program}});
    std::vector<std::pair<std::string, std::string>> seen;
    const ImageListing list =
        VisitImageMembers("v.zip", zip, [&seen](const ImageMember& m, const MemberBytes& got) {
            seen.emplace_back(m.name, got.bytes);
        });
    EXPECT_EQ(Rows(list), Rows(ListImage("v.zip", zip)));
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                        {"ONE.DSK", disk},
                        {"ONE.DSK::GAME.BAS", Program},
                        {"ONE.DSK::LIST.ASC", Listing},
                        {"LOOSE.BAS", Program},
                    }));
}

TEST(ArchiveImage, GzipPacksOneFileNamedAfterIt) {
    const std::string disk = Disk("g.dsk");
    const std::string gz = test::Gzip("ONE.DSK", disk);
    EXPECT_EQ(ImageFormatOf("x", gz), ImageFormat::Gzip);
    const ImageListing list = ListImage("dir/One.Dsk.GZ", gz);
    ASSERT_EQ(list.error, "");
    EXPECT_EQ(Rows(list), (std::vector<Row>{
                              {"One.Dsk", MemberKind::Disk, disk.size()},
                              {"One.Dsk::GAME.BAS", MemberKind::Tokenized, Program.size()},
                              {"One.Dsk::LIST.ASC", MemberKind::Ascii, Listing.size()},
                          }));
    EXPECT_EQ(ReadImageMember("dir/One.Dsk.GZ", gz, "ONE.DSK::LIST.ASC").bytes, Listing);

    const std::string program = test::Gzip("GAME.BAS", Program);
    EXPECT_EQ(Rows(ListImage("GAME.BAS.gz", program)),
              (std::vector<Row>{{"GAME.BAS", MemberKind::Tokenized, Program.size()}}));
    EXPECT_EQ(ListImage("GAME.gz", "\x1F\x8B" + std::string(30, 'x')).error,
              "not a gzip file (its header is not valid)");
    EXPECT_EQ(ListImage("GAME.gz", "plain text").error,
              "not a gzip file (it does not start with 1F 8B)");
}

TEST(ArchiveImage, WhatIsUnpackedIsBounded) {
    // One entry beyond the limit of one image: a message, and nothing kept.
    const std::string big(MaxEntryBytes + 1, '\0');
    const ImageListing bomb = ListImage("bomb.gz", test::Gzip("BOMB", big));
    ASSERT_EQ(bomb.error, "");
    ASSERT_EQ(bomb.members.size(), 1u);
    EXPECT_EQ(bomb.members[0].kind, MemberKind::Damaged);
    EXPECT_EQ(bomb.members[0].problem, "it unpacks to more than 16 MB, more than any disk image");
    EXPECT_EQ(ReadImageMember("bomb.gz", test::Gzip("BOMB", big), "BOMB").error,
              "it unpacks to more than 16 MB, more than any disk image");

    // Entries within the limit each, beyond the total together.
    const std::string part(MaxEntryBytes - 1, '\0');
    const std::string zip =
        test::Zip({{"A", part}, {"B", part}, {"C", part}, {"D", part}, {"E", part}});
    const ImageListing many = ListImage("many.zip", zip);
    ASSERT_EQ(many.error, "");
    ASSERT_EQ(many.members.size(), 5u);
    EXPECT_EQ(many.members[3].kind, MemberKind::Other);
    EXPECT_EQ(many.members[4].kind, MemberKind::Damaged);
    EXPECT_EQ(many.members[4].problem, "the archive unpacks to more than 64 MB in all");
    ASSERT_EQ(many.notices.size(), 1u);
    EXPECT_EQ(many.notices[0],
              "the archive is not read past E: the archive unpacks to more than 64 MB in all");

    // Archives inside archives go no deeper than MaxImageNesting.
    std::string nested = test::Zip({{"GAME.BAS", Program}});
    for (int level = 1; level < MaxImageNesting + 1; ++level)
        nested =
            test::Zip({{std::string(1, 'L').append(std::to_string(level)).append(".ZIP"), nested}});
    const ImageListing deep = ListImage("deep.zip", nested);
    ASSERT_FALSE(deep.members.empty());
    EXPECT_EQ(deep.members.back().name, "L4.ZIP::L3.ZIP::L2.ZIP::L1.ZIP");
    EXPECT_EQ(deep.members.back().problem, "images nested more than 4 deep are not opened");
}

TEST(ArchiveImage, DamagedArchivesAreNamed) {
    const std::string zip = test::Zip({{"GAME.BAS", Program}});
    EXPECT_EQ(
        ListImage("cut.zip", zip.substr(0, 10)).error.rfind("the archive cannot be read: ", 0), 0u)
        << ListImage("cut.zip", zip.substr(0, 10)).error;
    EXPECT_NE(ListImage("junk.zip", "PK\x03\x04 junk").error, "");
    // Bytes that do not pack small, so that the cut falls inside the data.
    std::string noise(100000, '\0');
    unsigned seed = 1;
    for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 16);
    std::string gz = test::Gzip("GAME.BAS", noise);
    gz.resize(gz.size() / 2);
    EXPECT_EQ(ListImage("cut.gz", gz).error.rfind("the archive cannot be read: ", 0), 0u)
        << ListImage("cut.gz", gz).error;
    // A zip entry that does not unpack, beside one that does.
    std::string two = test::Zip({{"A.BAS", Program}, {"B.BAS", noise}});
    two[two.size() / 2] = static_cast<char>(two[two.size() / 2] ^ 0x55);
    const ImageListing broken = ListImage("broken.zip", two);
    ASSERT_EQ(broken.error, "");
    ASSERT_EQ(broken.members.size(), 2u);
    EXPECT_EQ(broken.members[0].kind, MemberKind::Tokenized);
    EXPECT_EQ(broken.members[1].kind, MemberKind::Damaged);
    EXPECT_EQ(broken.members[1].problem.rfind("it cannot be unpacked: ", 0), 0u)
        << broken.members[1].problem;
    EXPECT_EQ(ReadImageMember("broken.zip", two, "B.BAS").error, broken.members[1].problem);
    // A damaged disk inside an archive: the disk is listed with its problem.
    const ImageListing bad = ListImage("bad.zip", test::Zip({{"BAD.DSK", std::string(2000, 'x')}}));
    ASSERT_EQ(bad.members.size(), 1u);
    EXPECT_EQ(bad.members[0].kind, MemberKind::Disk);
    EXPECT_EQ(bad.members[0].problem,
              "the boot sector holds no usable disk parameters (bytes per sector 30840), and 2000 "
              "bytes is not the size of a 360 KB or 720 KB disk");
    ASSERT_EQ(bad.notices.size(), 1u);
    EXPECT_EQ(bad.notices[0], "BAD.DSK: " + bad.members[0].problem);
}

// The one program of a compressed file opens without a chooser; anything that
// could be meant instead, or a listing that may not be whole, leaves the choice.
TEST(ArchiveImage, SoleProgramIsTheOnlyBasicMemberWithNothingElseToMean) {
    const std::string binary("\xFE\x00\xC0\x00\xC0\x00\xC0\xC9", 8);
    const std::string text = "Read me first.\r\n";
    std::string noise(100000, '\0');
    unsigned seed = 1;
    for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 16);
    std::string broken = test::Zip({{"A.BAS", Program}, {"B.BAS", noise}});
    broken[broken.size() / 2] = static_cast<char>(broken[broken.size() / 2] ^ 0x55);
    test::WriteBytes("prog.bin", Program);
    const std::string disk = test::MakeDisk("sole.dsk", 720, {{"mcopy", "prog.bin ::GAME.BAS"}});
    const struct {
        const char* what;
        std::string name, bytes;
        std::optional<std::string> sole;
    } cases[] = {
        {"gz of a program", "GAME.BAS.gz", test::Gzip("GAME.BAS", Program), "GAME.BAS"},
        {"gz of a listing", "GAME.ASC.gz", test::Gzip("GAME.ASC", Listing), "GAME.ASC"},
        {"zip of a program in a folder", "G.zip", test::Zip({{"SRC/GAME.BAS", Program}}),
         "SRC/GAME.BAS"},
        {"zip of a program, its notes and its machine code", "G.zip",
         test::Zip({{"README.TXT", text}, {"GAME.BAS", Program}, {"GAME.BIN", binary}}),
         "GAME.BAS"},
        {"zip of a program and its listing", "G.zip",
         test::Zip({{"GAME.BAS", Program}, {"GAME.ASC", Listing}}), std::nullopt},
        {"zip of notes alone", "N.zip", test::Zip({{"README.TXT", text}}), std::nullopt},
        {"gz of a binary", "GAME.BIN.gz", test::Gzip("GAME.BIN", binary), std::nullopt},
        // A disk offers its directory, as it does on its own.
        {"gz of a disk of one program", "D.DSK.gz", test::Gzip("D.DSK", disk), std::nullopt},
        {"zip of an empty disk and a program", "D.zip",
         test::Zip({{"D.DSK", test::MakeDisk("none.dsk", 720, {})}, {"GAME.BAS", Program}}),
         std::nullopt},
        {"zip of a program and a member that does not unpack", "B.zip", broken, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ImageListing listing = ListImage(c.name, c.bytes);
        ASSERT_EQ(listing.error, "");
        EXPECT_EQ(SoleProgramName(listing), c.sole);
    }
    // A notice may mean members that were not listed.
    ImageListing cut = ListImage("GAME.BAS.gz", test::Gzip("GAME.BAS", Program));
    cut.notices.push_back("the archive is not read past GAME.BAS: it cannot be unpacked");
    EXPECT_EQ(SoleProgramName(cut), std::nullopt);
}

TEST(MemberNames, SplitJoinLeafAndCase) {
    EXPECT_EQ(SplitMemberName("a.zip::D.DSK::G.BAS")->image, "a.zip");
    EXPECT_EQ(SplitMemberName("a.zip::D.DSK::G.BAS")->member, "D.DSK::G.BAS");
    EXPECT_FALSE(SplitMemberName("plain.bas"));
    EXPECT_FALSE(SplitMemberName("::G.BAS"));
    EXPECT_FALSE(SplitMemberName("a.dsk::"));
    EXPECT_EQ(JoinMemberName("a.dsk", "G.BAS"), "a.dsk::G.BAS");
    EXPECT_EQ(MemberLeafName("D.DSK::GAMES/SHOOT.BAS"), "SHOOT.BAS");
    EXPECT_EQ(MemberLeafName("HELLO"), "HELLO");
    EXPECT_TRUE(SameMemberName("Games/Shoot.bas", "GAMES/SHOOT.BAS"));
    EXPECT_FALSE(SameMemberName("\xE9.BAS", "\xC9.BAS"));  // only A-Z fold
    EXPECT_EQ(MemberKindName(MemberKind::Tokenized), "tokenized");
    EXPECT_EQ(MemberKindName(MemberKind::Ascii), "ascii");
}

// A member's kind is what its content shows, by the rule every file is read
// by; one that shows nothing is "other".
TEST(ProgramKind, ToldByContent) {
    const auto memberKind = [](ContentKind content) {
        switch (content) {
            case ContentKind::Tokenized: return MemberKind::Tokenized;
            case ContentKind::Ascii: return MemberKind::Ascii;
            case ContentKind::Binary: return MemberKind::Binary;
            case ContentKind::Unknown: break;
        }
        return MemberKind::Other;
    };
    std::vector<std::pair<std::string, std::string>> files;
    for (const test::KindCase& c : test::KindCases()) {
        EXPECT_EQ(KindOfContent(c.bytes), memberKind(c.content)) << c.what;
        files.emplace_back("CASE" + std::to_string(files.size()), c.bytes);
    }
    // And so an archive and a disk list them.
    std::vector<test::DiskCommand> copies;
    for (const auto& [name, bytes] : files) {
        test::WriteBytes(name, bytes);
        copies.push_back({"mcopy", name + " ::" + name});
    }
    for (const ImageListing& listing :
         {ListImage("kinds.zip", test::Zip(files)),
          ListImage("kinds.dsk", test::MakeDisk("kinds.dsk", 720, copies))}) {
        ASSERT_EQ(listing.members.size(), test::KindCases().size()) << listing.error;
        for (std::size_t i = 0; i < files.size(); ++i)
            EXPECT_EQ(listing.members[i].kind, memberKind(test::KindCases()[i].content))
                << test::KindCases()[i].what;
    }
}

// Opened by its name, a member is refused for its kind as its chooser row is.
TEST(ProgramKind, OnlyABinaryIsRefusedForItsKind) {
    const std::pair<MemberKind, std::string_view> cases[] = {
        {MemberKind::Tokenized, ""},
        {MemberKind::Ascii, ""},
        {MemberKind::Other, ""},  // read as a listing, line by line
        {MemberKind::Binary, "a binary file (BLOAD), not a BASIC program"},
    };
    for (const auto& [kind, reason] : cases)
        EXPECT_EQ(NotAProgramReason(kind), reason) << MemberKindName(kind);
    // A disk's BSAVE file comes out of the image with its kind.
    test::WriteBytes("code.bin", std::string("\xFE\x00\xC0\x00\xC0\x00\xC0\xC9", 8));
    const std::string disk = test::MakeDisk("code.dsk", 720, {{"mcopy", "code.bin ::CODE.BIN"}});
    const MemberBytes code = ReadImageMember("code.dsk", disk, "CODE.BIN");
    EXPECT_EQ(code.error, "");
    EXPECT_EQ(code.kind, MemberKind::Binary);
}

}  // namespace
}  // namespace quillon
