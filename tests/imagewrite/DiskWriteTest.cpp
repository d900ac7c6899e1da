// Files written into disk images, checked by readers that are not ours
// (dosfstools' fsck.fat, mtools' mdir and mcopy) as well as by Quillon's own.
#include "imagewrite/DiskWrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "images/Images.h"
#include "imagewrite/BlankDisk.h"
#include "shared/AsciiText.h"
#include "support/DiskBytes.h"
#include "support/ImageFiles.h"

namespace quillon {
namespace {

using imagewrite::BlankDisk;
using imagewrite::BlankDiskSize;
using imagewrite::DiskWrite;
using imagewrite::DosTime;

const DosTime When{2026, 12, 31, 23, 58, 30};

// Bytes that differ from place to place, so that a cluster written to the
// wrong place or in the wrong order shows.
std::string Pattern(std::size_t size, unsigned seed) {
    std::string out(size, '\0');
    unsigned x = seed * 2654435761u + 1;
    for (char& c : out) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 16);
    }
    return out;
}

unsigned Byte(const std::string& image, std::size_t at) {
    return static_cast<unsigned char>(image[at]);
}

unsigned Word(const std::string& image, std::size_t at) {
    return Byte(image, at) | Byte(image, at + 1) << 8;
}

// What mcopy copies out of the image for the member, or "" with the test failed.
std::string McopyOut(const std::string& image, const std::string& member) {
    std::remove((test::ImageDir() + "mcopy.out").c_str());
    const test::CommandOutput run =
        test::RunInImageDir("mcopy -n -i '" + image + "' '::" + member + "' mcopy.out");
    EXPECT_EQ(run.status, 0) << "mcopy " << member << ": " << run.text;
    return test::ReadFile(test::ImageDir() + "mcopy.out");
}

// The files mdir lists, every directory down, as "GAMES/GAME.BAS" (a file
// with a long name by that name), in upper case.
std::set<std::string> MdirFiles(const std::string& image) {
    const test::CommandOutput run = test::RunInImageDir("mdir -/ -b -i '" + image + "' ::");
    // An empty disk is "not found".
    EXPECT_TRUE(run.status == 0 || run.text.find("not found") != std::string::npos) << run.text;
    std::set<std::string> files;
    std::istringstream lines(run.text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("::/", 0) == 0 && line.back() != '/')
            files.insert(AsciiUpper(line.substr(3)));
    return files;
}

// Every file of the image checked by the three readers: fsck.fat finds
// nothing wrong, mdir lists the files Quillon's reader lists, and mcopy and
// the reader give the bytes expected of each.
void CheckEverywhere(const std::string& name, const std::string& image,
                     const std::vector<std::pair<std::string, std::string>>& files) {
    const std::string path = test::WriteBytes(name, image);
    EXPECT_TRUE(test::FsckFindsNothing(path));
    // Long names are mtools' own: "LONGER~1.ASC" is listed as LongerName.asc.
    const std::set<std::string> mdir = MdirFiles(name);
    std::set<std::string> expected;
    for (const auto& [member, bytes] : files) {
        expected.insert(member);
        if (member.find('~') == std::string::npos) {
            EXPECT_EQ(mdir.count(member), 1u) << member;
        }
    }
    EXPECT_EQ(mdir.size(), files.size());
    const ImageListing listing = ListImage(name, image);
    EXPECT_EQ(listing.error, "");
    EXPECT_FALSE(listing.incomplete);
    std::set<std::string> listed;
    for (const ImageMember& m : listing.members) listed.insert(m.name);
    EXPECT_EQ(listed, expected);
    for (const auto& [member, bytes] : files) {
        EXPECT_EQ(McopyOut(name, member), bytes) << member;
        EXPECT_EQ(ReadImageMember(name, image, member).bytes, bytes) << member;
    }
}

struct BlankCase {
    BlankDiskSize size;
    unsigned media, totalSectors, fatSectors, heads, freeBytes;
};

void PrintTo(const BlankCase& c, std::ostream* os) {
    *os << (c.size == BlankDiskSize::Kb720 ? "720 KB" : "360 KB");
}

class BlankDiskOf : public ::testing::TestWithParam<BlankCase> {};

TEST_P(BlankDiskOf, HasFormatsParametersAndBootsIntoBasic) {
    const BlankCase& c = GetParam();
    const std::string disk = BlankDisk(c.size, 0x12345678);
    EXPECT_EQ(disk.size(), c.totalSectors * 512u);
    // The boot sector: a jump (the disk ROM calls 0xC01E only after 0xEB or
    // 0xE9), the parameters, and RET at 0x1E.
    EXPECT_EQ(Byte(disk, 0), 0xEBu);
    EXPECT_EQ(Byte(disk, 0x1E), 0xC9u);
    EXPECT_EQ(Word(disk, 11), 512u);
    EXPECT_EQ(Byte(disk, 13), 2u);
    EXPECT_EQ(Word(disk, 14), 1u);
    EXPECT_EQ(Byte(disk, 16), 2u);
    EXPECT_EQ(Word(disk, 17), 112u);
    EXPECT_EQ(Word(disk, 19), c.totalSectors);
    EXPECT_EQ(Byte(disk, 21), c.media);
    EXPECT_EQ(Word(disk, 22), c.fatSectors);
    EXPECT_EQ(Word(disk, 24), 9u);
    EXPECT_EQ(Word(disk, 26), c.heads);
    // Both FATs start with the media byte.
    for (unsigned fat = 0; fat < 2; ++fat) {
        const std::size_t at = 512 * (1 + fat * c.fatSectors);
        EXPECT_EQ(disk.substr(at, 3), std::string(1, static_cast<char>(c.media)) + "\xFF\xFF");
    }
    std::string copy = disk;
    // The free space mformat gives the same disk.
    EXPECT_EQ(DiskWrite(copy).FreeBytes(), c.freeBytes);
    EXPECT_TRUE(ListImage("blank.dsk", disk).notices.empty());
    CheckEverywhere("blank.dsk", disk, {});
}

TEST_P(BlankDiskOf, FilledByQuillonOpensEverywhere) {
    std::string disk = BlankDisk(GetParam().size, 1);
    DiskWrite write(disk);
    ASSERT_EQ(write.Refusal(), "");
    const std::vector<std::pair<std::string, std::string>> files = {
        {"AUTOEXEC.BAS", "\xFF" + Pattern(2000, 1)},
        {"LIST.ASC", "10 PRINT \"HI\"\r\n"},
        {"BIG.BIN", Pattern(40000, 2)},
        {"EMPTY", ""},
        {"README.TXT", Pattern(1024, 3)},  // exactly one cluster
    };
    for (const auto& [name, bytes] : files) EXPECT_EQ(write.Put(name, bytes, When), "") << name;
    CheckEverywhere("filled.dsk", disk, files);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BlankDiskOf,
    ::testing::Values(BlankCase{BlankDiskSize::Kb720, 0xF9, 1440, 3, 2, 713 * 1024},
                      BlankCase{BlankDiskSize::Kb360, 0xF8, 720, 2, 1, 354 * 1024}));

TEST(DiskWrite, EntryIsWrittenAsMsxDosWritesIt) {
    std::string disk = BlankDisk(BlankDiskSize::Kb720, 2);
    ASSERT_EQ(DiskWrite(disk).Put("game.bas", "\xFF" + Pattern(1500, 4), When), "");
    const std::string entry = disk.substr(test::RootAt, 32);
    EXPECT_EQ(entry.substr(0, 11), "GAME    BAS");
    EXPECT_EQ(Byte(entry, 11), 0x20u);  // archive
    EXPECT_EQ(entry.substr(12, 10), std::string(10, '\0'));
    EXPECT_EQ(Word(entry, 22), 23u << 11 | 58u << 5 | 15u);
    EXPECT_EQ(Word(entry, 24), 46u << 9 | 12u << 5 | 31u);
    EXPECT_EQ(Word(entry, 26), 2u);  // the first free cluster
    EXPECT_EQ(Word(entry, 28), 1501u);
    // mtools reads the same date and time.
    test::WriteBytes("dated.dsk", disk);
    const test::CommandOutput mdir = test::RunInImageDir("mdir -i dated.dsk ::GAME.BAS");
    EXPECT_NE(mdir.text.find("2026-12-31"), std::string::npos) << mdir.text;
    EXPECT_NE(mdir.text.find("23:58"), std::string::npos) << mdir.text;
}

// A 720 KB disk as mformat lays it out (support/DiskBytes.h), read by hand.
unsigned FatOf(const std::string& image, unsigned cluster) {
    const unsigned pair = Word(image, test::FatAt + cluster * 3 / 2);
    return cluster % 2 != 0 ? pair >> 4 : pair & 0xFFF;
}

std::vector<unsigned> ChainOf(const std::string& image, unsigned first) {
    std::vector<unsigned> chain;
    for (unsigned c = first; c >= 2 && c <= 714 && chain.size() < 714; c = FatOf(image, c))
        chain.push_back(c);
    return chain;
}

// The offsets of the entries of the directory at path ("" for the root).
std::vector<std::size_t> DirectoryEntries(const std::string& image, const std::string& path) {
    std::vector<std::size_t> entries;
    for (unsigned n = 0; n < 112; ++n) entries.push_back(test::RootAt + 32 * n);
    if (path.empty()) return entries;
    for (const std::size_t at : entries)
        if (image.substr(at, 11) == (path + "           ").substr(0, 11)) {
            std::vector<std::size_t> sub;
            for (const unsigned c : ChainOf(image, Word(image, at + 26)))
                for (unsigned k = 0; k < 32; ++k) sub.push_back(test::ClusterAt(c) + 32 * k);
            return sub;
        }
    return {};
}

// The entry named name11 in the directory, and the long-name entries before it.
std::vector<std::size_t> EntrySlots(const std::string& image, const std::string& directory,
                                    const std::string& name11) {
    const std::vector<std::size_t> entries = DirectoryEntries(image, directory);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (image.substr(entries[i], 11) != name11) continue;
        std::vector<std::size_t> slots{entries[i]};
        for (std::size_t k = i; k > 0 && Byte(image, entries[k - 1] + 11) == 0x0F; --k)
            slots.push_back(entries[k - 1]);
        return slots;
    }
    return {};
}

struct Change {
    const char* name;
    std::vector<test::DiskCommand> setup;
    bool remove;
    std::string directory;  // "" for the root, else the 11-byte name of a root directory
    std::string file;       // 8.3 as typed
    std::string name11;
    std::size_t size;
};

void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

// A subdirectory whose one cluster is full: ".", ".." and 30 files.
std::vector<test::DiskCommand> FullSubdirectory() {
    std::vector<test::DiskCommand> commands{{"mmd", "::GAMES"}};
    for (int n = 0; n < 30; ++n)
        commands.push_back({"mcopy", "s100.bin ::GAMES/F" + std::to_string(n)});
    return commands;
}

class UntouchedBytes : public ::testing::TestWithParam<Change> {
  protected:
    static void SetUpTestSuite() {
        test::WriteBytes("s3000.bin", Pattern(3000, 10));
        test::WriteBytes("s100.bin", Pattern(100, 11));
        // All clusters of a 720 KB disk but one.
        test::WriteBytes("nearly.bin", Pattern(712 * 1024, 12));
    }
};

TEST_P(UntouchedBytes, OnlyTheMembersEntryFatEntriesAndClustersChange) {
    const Change& c = GetParam();
    const std::string before = test::MakeDisk(std::string(c.name) + ".dsk", 720, c.setup);
    std::string after = before;
    DiskWrite write(after);
    ASSERT_EQ(write.Refusal(), "");
    const std::string path =
        c.directory.empty() ? c.file : c.directory.substr(0, c.directory.find(' ')) + "/" + c.file;
    const std::string content = Pattern(c.size, 99);
    ASSERT_EQ(c.remove ? write.Remove(path) : write.Put(path, content, When), "");

    const std::vector<std::size_t> oldSlots = EntrySlots(before, c.directory, c.name11);
    const std::vector<std::size_t> newSlots = EntrySlots(after, c.directory, c.name11);
    std::vector<unsigned> oldChain, newChain;
    if (!oldSlots.empty()) oldChain = ChainOf(before, Word(before, oldSlots.front() + 26));
    if (!newSlots.empty()) newChain = ChainOf(after, Word(after, newSlots.front() + 26));
    EXPECT_EQ(newSlots.empty(), c.remove);
    // Clusters taken besides the file's: the one a full directory grows by.
    std::vector<unsigned> taken = newChain;
    for (unsigned cl = 2; cl <= 714; ++cl)
        if (FatOf(before, cl) == 0 && FatOf(after, cl) != 0 &&
            std::find(newChain.begin(), newChain.end(), cl) == newChain.end())
            taken.push_back(cl);
    std::sort(taken.begin(), taken.end());
    // They are the first free ones once the old file's are free.
    std::vector<unsigned> freeInOrder;
    for (unsigned cl = 2; cl <= 714 && freeInOrder.size() < taken.size(); ++cl)
        if (FatOf(before, cl) == 0 ||
            std::find(oldChain.begin(), oldChain.end(), cl) != oldChain.end())
            freeInOrder.push_back(cl);
    EXPECT_EQ(taken, freeInOrder);

    std::vector<bool> allowed(before.size());
    const auto allow = [&](std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count; ++i) allowed[i] = true;
    };
    for (const std::size_t slot : oldSlots) allow(slot, c.remove ? 1 : 32);
    if (!newSlots.empty()) allow(newSlots.front(), 32);
    std::vector<unsigned> fatChanged = oldChain;
    fatChanged.insert(fatChanged.end(), taken.begin(), taken.end());
    // A directory that grows links its last cluster to the new one.
    if (!c.directory.empty())
        for (const std::size_t at : EntrySlots(before, "", c.directory))
            fatChanged.push_back(ChainOf(before, Word(before, at + 26)).back());
    for (const unsigned cl : fatChanged)
        for (std::size_t fat = 0; fat < 2; ++fat)
            allow(test::FatAt + fat * 3 * 512 + cl * 3 / 2, 2);
    for (const unsigned cl : taken) allow(test::ClusterAt(cl), test::ClusterBytes);

    ASSERT_EQ(after.size(), before.size());
    std::vector<std::size_t> wrong;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i] && !allowed[i]) wrong.push_back(i);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " bytes changed outside the member, the first at "
                               << wrong.front();

    // Every other file reads back as before, in mtools and in Quillon.
    std::vector<std::pair<std::string, std::string>> files;
    const std::string oldName = std::string(c.name) + "-before.dsk";
    test::WriteBytes(oldName, before);
    for (const ImageMember& m : ListImage(oldName, before).members)
        if (!SameMemberName(m.name, path)) files.emplace_back(m.name, McopyOut(oldName, m.name));
    if (!c.remove) files.emplace_back(AsciiUpper(path), content);
    CheckEverywhere(std::string(c.name) + "-after.dsk", after, files);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UntouchedBytes,
    ::testing::Values(
        Change{"first_file", {{"mlabel", "::MYDISK"}}, false, "", "game.bas", "GAME    BAS", 5000},
        Change{"after_a_deleted_entry",
               {{"mcopy", "s3000.bin ::A"}, {"mcopy", "s3000.bin ::B"}, {"mdel", "::A"}},
               false,
               "",
               "NEW.BAS",
               "NEW     BAS",
               2000},
        Change{"fragmented_free_space",
               {{"mcopy", "s3000.bin ::A"},
                {"mcopy", "s3000.bin ::B"},
                {"mcopy", "s3000.bin ::C"},
                {"mcopy", "s3000.bin ::D"},
                {"mdel", "::B"},
                {"mdel", "::D"}},
               false,
               "",
               "LONG.BAS",
               "LONG    BAS",
               9000},
        Change{"last_cluster",
               {{"mcopy", "nearly.bin ::NEARLY"}},
               false,
               "",
               "LAST",
               "LAST       ",
               1000},
        Change{"subdirectory",
               {{"mmd", "::GAMES"}, {"mcopy", "s100.bin ::GAMES/OLD.BAS"}},
               false,
               "GAMES      ",
               "NEW.BAS",
               "NEW     BAS",
               3000},
        Change{"full_subdirectory", FullSubdirectory(), false, "GAMES      ", "NEW.BAS",
               "NEW     BAS", 3000},
        Change{"replaced_file",
               {{"mcopy", "s3000.bin ::A"},
                {"mcopy", "s3000.bin ::GAME.BAS"},
                {"mcopy", "s100.bin ::C"}},
               false,
               "",
               "GAME.BAS",
               "GAME    BAS",
               6000},
        Change{"replaced_long_name",
               {{"mcopy", "s3000.bin ::LongerName.asc"}},
               false,
               "",
               "LONGER~1.ASC",
               "LONGER~1ASC",
               500},
        Change{"removed_file",
               {{"mcopy", "s3000.bin ::A"}, {"mcopy", "s3000.bin ::B"}},
               true,
               "",
               "A",
               "A          ",
               0},
        Change{"removed_long_name",
               {{"mcopy", "s100.bin ::X"}, {"mcopy", "s3000.bin ::LongerName.asc"}},
               true,
               "",
               "LONGER~1.ASC",
               "LONGER~1ASC",
               0},
        Change{"removed_from_subdirectory",
               {{"mmd", "::GAMES"}, {"mcopy", "s3000.bin ::GAMES/OLD.BAS"}},
               true,
               "GAMES      ",
               "OLD.BAS",
               "OLD     BAS",
               0}),
    [](const ::testing::TestParamInfo<Change>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace quillon
