// Disk images made by mtools, a FAT12 tool that is not ours, read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "images/Images.h"
#include "support/ImageFiles.h"
#include "support/ProgramBytes.h"

namespace quillon {
namespace {

using test::DiskCommand;

// A tokenized program of n lines 10 PRINT "ABC...", long enough for many clusters.
std::string LongProgram(int lines) {
    std::string out = "\xFF";
    int address = 0x8001;
    for (int n = 1; n <= lines; ++n) {
        std::string body = "\x91\"";
        for (int k = 0; k < 40; ++k) body += static_cast<char>('A' + (n + k) % 26);
        body += '"';
        address += 4 + static_cast<int>(body.size()) + 1;
        out += static_cast<char>(address & 0xFF);
        out += static_cast<char>(address >> 8);
        out += static_cast<char>((n * 10) & 0xFF);
        out += static_cast<char>((n * 10) >> 8);
        out += body;
        out += '\0';
    }
    return out + std::string(2, '\0');
}

const std::string Listing = "\r\n  10 PRINT \"HI\"\r\n20 END\r\n\x1A";
// A BSAVE header (start, end, run address) and a RET.
const std::string Binary("\xFE\x00\xC0\x00\xC0\x00\xC0\xC9", 8);
const std::string Text = "Read me first.\r\n";

struct DiskFiles {
    std::string game = LongProgram(300);                                     // some 14 KB
    std::string shoot = test::TokenizedProgram({{10, {0x91, 0x20, 0x11}}});  // 10 PRINT 0
};

// A disk with every kind of entry: files of each kind in the root and in two
// levels of subdirectories, a long name, a volume label and a deleted file.
std::string FullDisk(int kilobytes, const DiskFiles& f) {
    test::WriteBytes("game.bin", f.game);
    test::WriteBytes("shoot.bin", f.shoot);
    test::WriteBytes("list.txt", Listing);
    test::WriteBytes("code.bin", Binary);
    test::WriteBytes("readme.txt", Text);
    const std::string image = "full" + std::to_string(kilobytes) + ".dsk";
    return test::MakeDisk(image, kilobytes,
                          {{"mlabel", "::MYDISK"},
                           {"mcopy", "game.bin ::GAME.BAS"},
                           {"mcopy", "list.txt ::LIST.ASC"},
                           {"mcopy", "code.bin ::CODE.BIN"},
                           {"mcopy", "readme.txt ::OLD.TXT"},
                           {"mmd", "::GAMES"},
                           {"mcopy", "shoot.bin ::GAMES/SHOOT.BAS"},
                           {"mmd", "::GAMES/DEEP"},
                           {"mcopy", "list.txt ::GAMES/DEEP/LongerName.asc"},
                           {"mdel", "::OLD.TXT"},
                           {"mcopy", "readme.txt ::README"}});
}

using Row = std::tuple<std::string, MemberKind, std::int64_t, bool>;
std::vector<Row> Rows(const ImageListing& listing) {
    std::vector<Row> rows;
    for (const ImageMember& m : listing.members) rows.emplace_back(m.name, m.kind, m.size, m.opens);
    return rows;
}

class DiskOfSize : public ::testing::TestWithParam<int> {};

TEST_P(DiskOfSize, ListsEveryFileOfEveryDirectoryAndReadsItBack) {
    const DiskFiles f;
    const std::string image = FullDisk(GetParam(), f);
    const ImageListing listing = ListImage("full.dsk", image);
    ASSERT_EQ(listing.error, "");
    EXPECT_TRUE(listing.notices.empty()) << listing.notices.front();
    const auto size = [](const std::string& s) { return static_cast<std::int64_t>(s.size()); };
    // No volume label, no deleted OLD.TXT, no "." or ".."; README was written
    // after the deletion and may take its slot, so the order is checked without it.
    std::vector<Row> rows = Rows(listing);
    const Row readme{"README", MemberKind::Other, size(Text), true};
    ASSERT_EQ(std::count(rows.begin(), rows.end(), readme), 1);
    rows.erase(std::find(rows.begin(), rows.end(), readme));
    EXPECT_EQ(rows, (std::vector<Row>{
                        {"GAME.BAS", MemberKind::Tokenized, size(f.game), true},
                        {"LIST.ASC", MemberKind::Ascii, size(Listing), true},
                        {"CODE.BIN", MemberKind::Binary, size(Binary), true},
                        {"GAMES/SHOOT.BAS", MemberKind::Tokenized, size(f.shoot), true},
                        {"GAMES/DEEP/LONGER~1.ASC", MemberKind::Ascii, size(Listing), true},
                    }));

    const std::vector<std::pair<std::string, std::string>> reads = {
        {"game.bas", f.game},         {"LIST.asc", Listing}, {"CODE.BIN", Binary},
        {"Games/Shoot.Bas", f.shoot}, {"README", Text},      {"GAMES/DEEP/LONGER~1.ASC", Listing},
    };
    for (const auto& [name, bytes] : reads) {
        const MemberBytes got = ReadImageMember("full.dsk", image, name);
        EXPECT_EQ(got.error, "") << name;
        EXPECT_EQ(got.bytes, bytes) << name;
    }
    EXPECT_EQ(ReadImageMember("full.dsk", image, "OLD.TXT").error, "no member named OLD.TXT");
    EXPECT_EQ(ReadImageMember("full.dsk", image, "MYDISK").error, "no member named MYDISK");
    EXPECT_EQ(ReadImageMember("full.dsk", image, "GAMES").error, "no member named GAMES");
}

INSTANTIATE_TEST_SUITE_P(Kilobytes, DiskOfSize, ::testing::Values(720, 360));

TEST(DiskImage, ManyClusterFileSpansAFragmentedChain) {
    // Deleting a file between two others leaves a hole that the next long file
    // fills first and then continues after the last one: a chain with a jump.
    test::WriteBytes("one.bin", std::string(3000, '1'));
    const std::string game = LongProgram(200);
    test::WriteBytes("game.bin", game);
    const std::string image = test::MakeDisk("frag.dsk", 720,
                                             {{"mcopy", "one.bin ::A"},
                                              {"mcopy", "one.bin ::B"},
                                              {"mcopy", "one.bin ::C"},
                                              {"mdel", "::B"},
                                              {"mcopy", "game.bin ::GAME.BAS"}});
    ASSERT_GT(game.size(), 3u * 1024);
    const MemberBytes got = ReadImageMember("frag.dsk", image, "GAME.BAS");
    EXPECT_EQ(got.error, "");
    EXPECT_EQ(got.bytes, game);
    // It took B's directory slot and the hole B left (A 2-4, B 5-7, C 8-10),
    // going on after C: cluster 7 leads to 11.
    EXPECT_EQ(image.substr(7 * 512 + 32, 11), "GAME    BAS");
    EXPECT_EQ(static_cast<std::uint8_t>(image[7 * 512 + 32 + 26]), 5);
    const std::size_t fat7 = 512 + 7 * 3 / 2;
    EXPECT_EQ((static_cast<std::uint8_t>(image[fat7]) >> 4 |
               static_cast<std::uint8_t>(image[fat7 + 1]) << 4),
              11);
}

TEST(DiskImage, ImagesAreToldByContentAndByName) {
    const std::string image = test::MakeDisk("told.dsk", 720, {});
    EXPECT_EQ(ImageFormatOf("anything.img", image), ImageFormat::Disk);
    EXPECT_EQ(ImageFileFormat(test::WriteBytes("told.img", image)), ImageFormat::Disk);
    // A boot sector without parameters: the media mark at the FAT's start, or the name.
    std::string bare = image;
    bare.replace(0, 32, std::string(32, '\0'));
    EXPECT_EQ(ImageFormatOf("bare.img", bare), ImageFormat::Disk);
    bare[512] = 0;
    EXPECT_EQ(ImageFormatOf("bare.img", bare), ImageFormat::None);
    EXPECT_EQ(ImageFormatOf("BARE.Dsk", bare), ImageFormat::Disk);
    // A tokenized program stays a program whatever it is called.
    EXPECT_EQ(ImageFormatOf("GAME.DSK", "\xFF\x00\x00"), ImageFormat::None);
    EXPECT_EQ(ImageFormatOf("10 PRINT.asc", "10 PRINT\r\n"), ImageFormat::None);
}

TEST(DiskImage, FileFunctionsReadTheImageFile) {
    test::WriteBytes("p.bin", LongProgram(3));
    const std::string path = test::ImageDir() + "file.dsk";
    test::MakeDisk("file.dsk", 360, {{"mcopy", "p.bin ::P.BAS"}});
    const ImageListing listing = ListImageFile(path);
    ASSERT_EQ(listing.error, "");
    ASSERT_EQ(listing.members.size(), 1u);
    EXPECT_EQ(listing.members[0].name, "P.BAS");
    EXPECT_EQ(ReadImageFileMember(path, "p.bas").bytes, LongProgram(3));
    EXPECT_EQ(ListImageFile(test::ImageDir() + "missing.dsk").error,
              "cannot be opened: No such file or directory");
    EXPECT_EQ(ListImageFile(test::WriteBytes("text.txt", "10 PRINT\r\n")).error,
              "not a disk, cassette or compressed image");
}

}  // namespace
}  // namespace quillon
