// Images made to exhaust or mislead: directory entries and directories that
// share clusters, images of nothing but members, names made of control
// characters and in UTF-8, entries that name no file. Each is listed within
// the bounds, says once what is wrong, and reads what it lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "images/Images.h"
#include "support/CassetteBytes.h"
#include "support/DiskBytes.h"
#include "support/ImageFiles.h"
#include "support/ZipBytes.h"

namespace quillon {
namespace {

using test::ClusterAt;
using test::RootAt;
using test::SetEntry;
using test::SetFat;

constexpr unsigned AttrFile = 0x20, AttrDirectory = 0x10;

std::string BlankDisk() {
    static const std::string disk = test::MakeDisk("blank.dsk", 720, {});
    return disk;
}

const std::string Game = std::string(1, '\xFF').append(2999, 'G');  // three clusters

// GAME.BAS in clusters 2-4.
std::string DiskWithGame() {
    std::string disk = BlankDisk();
    disk.replace(ClusterAt(2), Game.size(), Game);
    SetFat(disk, 2, 3);
    SetFat(disk, 3, 4);
    SetFat(disk, 4, 0xFFF);
    SetEntry(disk, RootAt, "GAME    BAS", AttrFile, 2, 3000);
    return disk;
}

std::uint64_t BytesThatOpen(const ImageListing& listing) {
    std::uint64_t total = 0;
    for (const ImageMember& m : listing.members)
        if (m.opens && !IsImageKind(m.kind)) total += static_cast<std::uint64_t>(m.size);
    return total;
}

TEST(HostileDisk, EntriesThatShareOneChainListItOnce) {
    std::string disk = DiskWithGame();
    // 110 more entries at GAME.BAS's first cluster, one at its second...
    for (unsigned i = 1; i <= 110; ++i)
        SetEntry(disk, RootAt + 32 * i, "GAME" + std::to_string(1000 + i).substr(1) + " BAS",
                 AttrFile, 2, 3000);
    SetEntry(disk, RootAt + 32 * 110, "MIDDLE  BAS", AttrFile, 3, 2000);
    // ...and one whose chain runs into GAME.BAS's from a cluster of its own.
    SetFat(disk, 10, 3);
    SetEntry(disk, RootAt + 32 * 111, "CROSS   BAS", AttrFile, 10, 3000);
    const ImageListing listing = ListImage("shared.dsk", disk);
    ASSERT_EQ(listing.error, "");
    ASSERT_EQ(listing.members.size(), 2u);
    EXPECT_EQ(listing.members[0].name, "GAME.BAS");
    EXPECT_TRUE(listing.members[0].opens);
    EXPECT_EQ(listing.members[1].name, "CROSS.BAS");
    EXPECT_EQ(listing.members[1].kind, MemberKind::Damaged);
    EXPECT_EQ(listing.members[1].problem,
              "its cluster chain reaches cluster 3, which holds GAME.BAS");
    EXPECT_EQ(listing.notices,
              std::vector<std::string>{
                  "110 files start in the clusters of a file listed before (the first: "
                  "GAME001.BAS, in cluster 2, which holds GAME.BAS): a cluster belongs to one "
                  "file, so the disk is damaged; they are not listed"});
    EXPECT_TRUE(listing.incomplete);
    EXPECT_EQ(ReadImageMember("shared.dsk", disk, "GAME.BAS").bytes, Game);
    EXPECT_NE(ReadImageMember("shared.dsk", disk, "GAME001.BAS").error, "");
}

// 32,768 root entries on one 13 MB chain, 64 KB clusters: 429 GB of members
// from a 16 MB disk (243 KB zipped) before; the disk's one file now.
TEST(HostileDisk, ThirtyTwoThousandEntriesOnOneLongChain) {
    constexpr unsigned Sectors = 32768, ClusterSectors = 128, RootEntries = 32768, FatSectors = 2;
    std::string disk(Sectors * 512, '\0');
    disk[0] = '\xEB';
    test::SetWord(disk, 11, 512);
    disk[13] = static_cast<char>(ClusterSectors);
    test::SetWord(disk, 14, 1);  // reserved
    disk[16] = 1;                // one FAT
    test::SetWord(disk, 17, RootEntries);
    test::SetWord(disk, 19, Sectors);
    test::SetWord(disk, 22, FatSectors);
    const std::size_t root = 512 * (1 + FatSectors);
    const std::size_t data = root + RootEntries * 32;
    constexpr unsigned Clusters = 208;  // 13 MB
    const auto setFat = [&](unsigned cluster, unsigned value) {
        const std::size_t at = 512 + cluster * 3 / 2;
        if (cluster % 2 == 0) {
            disk[at] = static_cast<char>(value & 0xFF);
            disk[at + 1] = static_cast<char>((disk[at + 1] & 0xF0) | (value >> 8));
        } else {
            disk[at] = static_cast<char>((disk[at] & 0x0F) | ((value & 0x0F) << 4));
            disk[at + 1] = static_cast<char>(value >> 4);
        }
    };
    for (unsigned c = 2; c < 2 + Clusters; ++c) setFat(c, c + 1 < 2 + Clusters ? c + 1 : 0xFFF);
    disk.replace(data, 20, "10 PRINT \"SHARED\"\r\n");
    for (unsigned i = 0; i < RootEntries; ++i)
        SetEntry(disk, root + 32 * i,
                 std::string("F").append(std::to_string(10000 + i)).append("  BAS"), AttrFile, 2,
                 Clusters * ClusterSectors * 512);
    const ImageListing listing = ListImage("big.dsk", disk);
    ASSERT_EQ(listing.error, "");
    ASSERT_EQ(listing.members.size(), 1u);
    EXPECT_EQ(listing.members[0].kind, MemberKind::Ascii);
    EXPECT_LE(BytesThatOpen(listing), disk.size());
    ASSERT_EQ(listing.notices.size(), 1u);
    EXPECT_EQ(listing.notices[0].rfind("32767 files start in the clusters of a file", 0), 0u);
}

// Directories inside one another that each start further along one chain:
// each level listed the rest of the chain again (500 MB from 21 KB).
TEST(HostileDisk, DirectoriesThatShareOneChainAreEachReadOnce) {
    std::string disk = BlankDisk();
    constexpr unsigned First = 2, Length = 30;
    SetEntry(disk, RootAt, "D", AttrDirectory, First, 0);
    for (unsigned c = First; c < First + Length; ++c) {
        SetFat(disk, c, c + 1 < First + Length ? c + 1 : 0xFFF);
        if (c + 1 < First + Length)
            SetEntry(disk, ClusterAt(c), "S", AttrDirectory, c + 1, 0);
        else
            SetEntry(disk, ClusterAt(c), "LAST", AttrFile, 0, 0);
        for (unsigned e = 1; e < 32; ++e)
            SetEntry(disk, ClusterAt(c) + 32 * e, std::string("F").append(std::to_string(e)),
                     AttrFile, 0, 0);
    }
    const ImageListing listing = ListImage("dirs.dsk", disk);
    ASSERT_EQ(listing.error, "");
    EXPECT_EQ(listing.members.size(), Length * 31u + 1);
    EXPECT_TRUE(listing.incomplete);
    ASSERT_EQ(listing.notices.size(), Length - 1);
    EXPECT_EQ(listing.notices[0], "D/S/: it starts in cluster 3, which holds D/: not listed");
}

// A name that starts with '.' is a file like any other (mdir lists it); only
// a subdirectory's "." and ".." entries are not members.
TEST(HostileDisk, ANameThatStartsWithADotIsListed) {
    std::string disk = DiskWithGame();
    disk.replace(RootAt, 11, ".HIDDEN BAS");
    const ImageListing listing = ListImage("dot.dsk", disk);
    ASSERT_EQ(listing.members.size(), 1u);
    EXPECT_EQ(listing.members[0].name, ".HIDDEN.BAS");
    EXPECT_EQ(ReadImageMember("dot.dsk", disk, ".hidden.bas").bytes, Game);
    EXPECT_FALSE(listing.incomplete);
}

// Control characters in a directory's name reached stderr raw through the
// notices; they are named as the members under them are.
TEST(HostileDisk, NoticesNameDirectoriesInTheirPrintableForm) {
    std::string disk = BlankDisk();
    SetEntry(disk, RootAt, "\x1B[2J\n:X", AttrDirectory, 2, 0);
    SetFat(disk, 2, 3);
    SetFat(disk, 3, 2);  // a loop: read in part, with a notice
    SetEntry(disk, ClusterAt(2), "IN      BAS", AttrFile, 0, 0);
    const ImageListing listing = ListImage("names.dsk", disk);
    ASSERT_EQ(listing.members.size(), 1u);
    EXPECT_EQ(listing.members[0].name, "_[2J__X/IN.BAS");
    ASSERT_EQ(listing.notices.size(), 1u);
    EXPECT_EQ(listing.notices[0],
              "_[2J__X/: the directory cannot be read in full: its cluster chain loops back to "
              "cluster 2");
    EXPECT_EQ(PrintableName("a\x1B[0m\tb\x7F\xE3\x82\xB2\x81"), "a_[0m_b_\xE3\x82\xB2\x81");
}

// A tape of nothing but block marks gave one member per 8 bytes: 6.3 million
// from 74 KB zipped.
TEST(HostileCassette, MembersAreCappedAsADisksAre) {
    test::Cassette tape;
    for (std::size_t i = 0; i < MaxMembers + 1000; ++i) tape.Block("");
    const ImageListing listing = ListImage("marks.cas", tape.Bytes());
    ASSERT_EQ(listing.error, "");
    EXPECT_EQ(listing.members.size(), MaxMembers);
    EXPECT_EQ(listing.notices,
              std::vector<std::string>{"more than 32768 files: the rest is not listed"});
    EXPECT_TRUE(listing.incomplete);
}

TEST(HostileArchive, MembersAreCappedInEachImageAndInAll) {
    std::vector<test::ZipEntry> empty;
    for (std::size_t i = 0; i < MaxMembers + 10; ++i) empty.push_back({std::to_string(i), ""});
    const ImageListing many = ListImage("many.zip", test::StoredZip(empty));
    EXPECT_EQ(many.members.size(), MaxMembers);
    EXPECT_TRUE(many.incomplete);

    test::Cassette tape;
    for (std::size_t i = 0; i < 30000; ++i) tape.Block("");
    const std::string marks = tape.Bytes();
    const ImageListing all = ListImage(
        "tapes.zip", test::StoredZip({{"A.CAS", marks}, {"B.CAS", marks}, {"C.CAS", marks}}));
    ASSERT_EQ(all.error, "");
    EXPECT_EQ(all.members.size(), MaxListedMembers);
    EXPECT_EQ(all.notices.back(), "more than 65536 members in all: the rest is not listed");
    EXPECT_TRUE(all.incomplete);
}

// libarchive could not convert UTF-8 names in the "C" locale: they became
// NONAME and NONAME~2. Names in no declared encoding stay their bytes.
TEST(HostileArchive, Utf8NamesAreKeptAndRawOnesAsTheyAre) {
    const std::string game = "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0.bas";  // ゲーム.bas
    const std::string cafe = "caf\xC3\xA9.bas";
    const std::string sjis = "\x83\x51\x81\x5B\x83\x80.BAS";  // ゲーム in Shift-JIS
    const std::string zip = test::StoredZip(
        {{game, "10 A\r\n", true}, {cafe, "10 B\r\n", true}, {sjis, "10 C\r\n", false}});
    const ImageListing listing = ListImage("names.zip", zip);
    ASSERT_EQ(listing.error, "");
    ASSERT_EQ(listing.members.size(), 3u);
    EXPECT_EQ(listing.members[0].name, game);
    EXPECT_EQ(listing.members[1].name, cafe);
    EXPECT_EQ(listing.members[2].name, sjis);
    EXPECT_EQ(ReadImageMember("names.zip", zip, game).bytes, "10 A\r\n");
    EXPECT_EQ(ReadImageMember("names.zip", zip, "CAF\xC3\xA9.BAS").bytes, "10 B\r\n");
    EXPECT_EQ(ReadImageMember("names.zip", zip, sjis).bytes, "10 C\r\n");
    EXPECT_FALSE(listing.incomplete);
}

// "DIR/." and "DIR/.." name directories; as files they came out hidden.
TEST(HostileArchive, EntriesNamedDotAndDotDotAreNotFiles) {
    const std::string zip = test::StoredZip(
        {{"d/.", "10 A\r\n"}, {"d/..", "10 B\r\n"}, {"..", "10 C\r\n"}, {"d/OK.BAS", "10 D\r\n"}});
    const ImageListing listing = ListImage("dots.zip", zip);
    ASSERT_EQ(listing.error, "");
    ASSERT_EQ(listing.members.size(), 1u);
    EXPECT_EQ(listing.members[0].name, "d/OK.BAS");
    EXPECT_EQ(listing.notices,
              (std::vector<std::string>{"d/.: not read: the name of a directory, not of a file",
                                        "d/..: not read: the name of a directory, not of a file",
                                        "..: not read: the name of a directory, not of a file"}));
    EXPECT_TRUE(listing.incomplete);
}

TEST(HostileArchive, AnArchiveCutShortIsIncomplete) {
    const std::string zip =
        test::StoredZip({{"A.BAS", "10 A\r\n"}, {"B.BAS", std::string(5000, 'B')}});
    // Without its central directory, and cut inside B.BAS's data.
    const std::string cut = zip.substr(0, 30 + 5 + 6 + 30 + 5 + 100);
    const ImageListing listing = ListImage("cut.zip", cut);
    ASSERT_EQ(listing.error, "");
    ASSERT_FALSE(listing.members.empty());
    EXPECT_EQ(listing.members[0].name, "A.BAS");
    EXPECT_TRUE(listing.incomplete);
    EXPECT_FALSE(ListImage("whole.zip", zip).incomplete);
    // Read by its name, a member that is sound still says what is not.
    EXPECT_TRUE(ReadImageMember("cut.zip", cut, "A.BAS").incomplete);
}

}  // namespace
}  // namespace quillon
