// Writes into image files: every refusal leaves the file's bytes as they
// were, a missing image is made, and a kill at any moment of a write leaves
// the old image or the new one, never anything else.
#include "imagewrite/ImageWrite.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "images/Images.h"
#include "imagewrite/DiskWrite.h"
#include "imagewrite/MsxDosName.h"
#include "support/CassetteBytes.h"
#include "support/DiskBytes.h"
#include "support/ImageFiles.h"

namespace quillon {
namespace {

using imagewrite::BlankDisk;
using imagewrite::BlankDiskSize;
using imagewrite::DiskWrite;

const imagewrite::DosTime When{2027, 1, 2, 12, 0, 0};

ImageWriteOptions At() {
    ImageWriteOptions options;
    options.time = When;
    return options;
}

TEST(MsxDosName, TakesWhatMsxDosHoldsAndSaysWhyNot) {
    EXPECT_EQ(imagewrite::ToMsxDosName("game.bas").entry, "GAME    BAS");
    EXPECT_EQ(imagewrite::ToMsxDosName("README").entry, "README     ");
    EXPECT_EQ(imagewrite::ToMsxDosName("A~1_-!.$#&").entry, "A~1_-!  $#&");
    struct Row {
        std::string name, why;
    };
    const std::vector<Row> rows = {
        {"TOOLONGER.BAS", "longer than MSX-DOS's 8 characters"},
        {"GAME.BASIC", "extension longer than MSX-DOS's 3"},
        {".BAS", "nothing before its extension"},
        {"", "nothing before its extension"},
        {"A B.BAS", "holds a blank"},
        {"A+B.BAS", "holds '+'"},
        {"A.B.C", "holds '.'"},
        {"WHAT?", "holds '?'"},
        {"CON.BAS", "MSX-DOS's device CON"},
        {"nul", "MSX-DOS's device NUL"},
        {"\xC3\x9C.BAS", "outside ASCII"},
        {"A\x01", "control character"},
    };
    for (const Row& row : rows) {
        const imagewrite::MsxDosName name = imagewrite::ToMsxDosName(row.name);
        EXPECT_EQ(name.entry, "") << row.name;
        EXPECT_NE(name.error.find(row.why), std::string::npos) << row.name << ": " << name.error;
    }
}

TEST(MsxDosName, ProposesANameFromTheProgramsOwn) {
    EXPECT_EQ(imagewrite::ProposedMemberName("game.asc", ".BAS", false), "GAME.BAS");
    EXPECT_EQ(imagewrite::ProposedMemberName("My Long Game.bas", ".ASC", false), "MY_LONG_.ASC");
    EXPECT_EQ(imagewrite::ProposedMemberName("shooter.bas", "", true), "SHOOTE");
    EXPECT_EQ(imagewrite::ProposedMemberName("a+b", ".BAS", false), "A_B.BAS");
    EXPECT_EQ(imagewrite::ProposedMemberName(".profile", ".BAS", false), "PROGRAM.BAS");
    for (const char* leaf : {"x y.z", "\xC3\x9C.BAS", "a.b.c", "con"})
        EXPECT_EQ(imagewrite::ToMsxDosName(imagewrite::ProposedMemberName(leaf, ".BAS", false))
                      .error.find("holds"),
                  std::string::npos)
            << leaf;
}

// A 720 KB disk made by mformat with a file A of three clusters (2-4) and a
// file B of three (5-7), changed by change.
std::string MformatDisk(const std::string& name, void (*change)(std::string&)) {
    test::WriteBytes("three.bin", std::string(3000, 'x'));
    std::string disk = test::MakeDisk(
        name, 720, {{"mmd", "::GAMES"}, {"mcopy", "three.bin ::A"}, {"mcopy", "three.bin ::B"}});
    change(disk);
    return disk;
}

// The root entries mformat and mcopy made: GAMES (cluster 2), A (3-5), B (6-8).
constexpr std::size_t EntryA = test::RootAt + 32, EntryB = test::RootAt + 64;

std::string FullRoot() {
    std::string disk = BlankDisk(BlankDiskSize::Kb720, 1);
    DiskWrite write(disk);
    for (int n = 0; n < 112; ++n) EXPECT_EQ(write.Put("F" + std::to_string(n), "x", When), "");
    return disk;
}

struct Refusal {
    const char* what;
    std::string image;  // its file name
    std::string bytes;  // what it holds
    std::string member;
    bool remove;
    std::string error;
};

TEST(ImageWrite, EveryRefusalWritesNothing) {
    const std::string sound = MformatDisk("sound.dsk", [](std::string&) {});
    const std::vector<Refusal> rows = {
        {"a file that starts in another's clusters", "cross.dsk",
         MformatDisk("cross.dsk", [](std::string& d) { test::SetWord(d, EntryB + 26, 4); }),
         "NEW.BAS", false, "damaged"},
        {"chains crossed past what the sizes read", "tail.dsk",
         MformatDisk("tail.dsk",
                     [](std::string& d) {
                         test::SetWord(d, EntryA + 28, 10);  // A reads one cluster of 3
                         test::SetFat(d, 5, 6);              // A's chain runs into B's
                     }),
         "NEW.BAS", false, "cross-linked"},
        {"a FAT that does not fit", "fat.dsk",
         MformatDisk("fat.dsk", [](std::string& d) { test::SetWord(d, 22, 1); }), "NEW.BAS", false,
         "too small"},
        {"a directory loop", "loop.dsk",
         MformatDisk("loop.dsk",
                     [](std::string& d) {
                         test::SetEntry(d, test::ClusterAt(2) + 64, "LOOP", 0x10, 2, 0);
                     }),
         "NEW.BAS", false, "loops back"},
        {"not a FAT12 disk", "junk.dsk", std::string(4096, 'j'), "NEW.BAS", false,
         "no usable disk parameters"},
        {"not enough free space", "small.dsk", BlankDisk(BlankDiskSize::Kb360, 1), "HUGE.BIN",
         false, "not enough free space"},
        {"a full root directory", "full.dsk", FullRoot(), "ONEMORE", false,
         "the root directory is full: all its 112 entries are taken"},
        {"a name MSX-DOS cannot hold", "name.dsk", sound, "LONGERNAME.BAS", false,
         "longer than MSX-DOS's 8"},
        {"a directory that is not there", "nodir.dsk", sound, "NODIR/X.BAS", false,
         "there is no directory NODIR on the disk"},
        {"a member that is a directory", "dir.dsk", sound, "games", false, "GAMES is a directory"},
        {"removing a directory", "rmdir.dsk", sound, "GAMES", true, "GAMES is a directory"},
        {"removing what is not there", "rmnone.dsk", sound, "NONE.BAS", true,
         "there is no file NONE.BAS on the disk"},
        {"an image inside a disk", "outer.dsk", sound, "INNER.DSK::X.BAS", false,
         "an image inside an image is read-only"},
        {"a .zip", "set.zip", test::Zip({{"D.DSK", sound}}), "D.DSK::X.BAS", false,
         "a compressed image (.zip) is read-only"},
        {"a .dsk.gz", "d.dsk.gz", test::Gzip("d.dsk", sound), "X.BAS", false,
         "a compressed image (.gz) is read-only"},
        {"not an image", "text.dsk2", "10 PRINT\r\n", "X.BAS", false,
         "not a disk, cassette or compressed image"},
        {"a tape name too long", "t.cas",
         test::Cassette().Header('\xEA', "A").AsciiBlocks("1\r\n").Bytes(), "SEVENCH", false,
         "longer than the 6 characters"},
    };
    for (const Refusal& row : rows) {
        const std::string path = test::WriteBytes(row.image, row.bytes);
        const std::string big(400 * 1024, 'b');
        const ImageWriteResult result =
            row.remove
                ? RemoveImageMember(path, row.member)
                : PutImageMember(path, row.member, row.member == "HUGE.BIN" ? big : "10", At());
        EXPECT_NE(result.error.find(row.error), std::string::npos)
            << row.what << ": " << result.error;
        EXPECT_EQ(test::ReadFile(path), row.bytes) << row.what;
    }
    // A missing image that its name does not say how to make is not made.
    const std::string img = test::ImageDir() + "new.img";
    EXPECT_NE(PutImageMember(img, "X.BAS", "10", At()).error.find("neither .DSK nor .CAS"),
              std::string::npos);
    EXPECT_NE(::access(img.c_str(), F_OK), 0);
    EXPECT_EQ(RemoveImageMember(test::ImageDir() + "gone.dsk", "X").error, "no such image");
}

TEST(ImageWrite, ABootSectorWithoutParametersIsWrittenByItsMediaByte) {
    // mformat's disk with its boot sector blank, as some MSX-DOS 1 disks
    // are: read as the standard disk of its size, whose media byte its FAT has.
    std::string blank = MformatDisk(
        "blank-boot.dsk", [](std::string& d) { d.replace(0, 512, std::string(512, '\0')); });
    const std::string before = blank;
    const std::string program("\xFF\x00\x00", 3);
    ASSERT_EQ(DiskWrite(blank).Put("NEW.BAS", program, When), "");
    EXPECT_EQ(ReadImageMember("b.dsk", blank, "NEW.BAS").bytes, program);
    EXPECT_EQ(ReadImageMember("b.dsk", blank, "A").bytes, std::string(3000, 'x'));
    EXPECT_EQ(blank.substr(0, 512), before.substr(0, 512));
    // A media byte that is not that size's is no such disk.
    std::string other = before;
    other[512] = '\xF8';
    other[512 + 3 * 512] = '\xF8';
    EXPECT_NE(DiskWrite(other).Refusal().find("no usable disk parameters"), std::string::npos);
}

TEST(ImageWrite, MakesAMissingImageByItsName) {
    const std::string disk = test::ImageDir() + "made.DSK";
    std::remove(disk.c_str());
    ImageWriteOptions options = At();
    options.newDisk = BlankDiskSize::Kb360;
    const ImageWriteResult put =
        PutImageMember(disk, "autoexec.bas", std::string("\xFF\x00\x00", 3), options);
    EXPECT_EQ(put.error, "");
    EXPECT_TRUE(put.created);
    EXPECT_EQ(put.member, "AUTOEXEC.BAS");
    EXPECT_EQ(put.freeBytes, 353u * 1024);
    EXPECT_EQ(test::ReadFile(disk).size(), 368640u);
    EXPECT_TRUE(test::FsckFindsNothing(disk));
    EXPECT_EQ(ReadImageFileMember(disk, "AUTOEXEC.BAS").bytes, std::string("\xFF\x00\x00", 3));
    // Written again, it is replaced, and the image is not made anew.
    const ImageWriteResult again =
        PutImageMember(disk, "AUTOEXEC.BAS", std::string("\xFF\x01\x00", 3), options);
    EXPECT_FALSE(again.created);
    EXPECT_EQ(ListImageFile(disk).members.size(), 1u);

    const std::string tape = test::ImageDir() + "made.cas";
    std::remove(tape.c_str());
    EXPECT_TRUE(PutImageMember(tape, "HELLO", "10 END\r\n", At()).created);
    EXPECT_EQ(ReadImageFileMember(tape, "HELLO").bytes, "10 END\r\n");
    EXPECT_EQ(RemoveImageMember(tape, "HELLO").error, "");
    EXPECT_EQ(test::ReadFile(tape), "");
}

TEST(ImageWrite, AKillDuringTheWriteLeavesTheOldImageOrTheNew) {
    const std::string path = test::ImageDir() + "killed.dsk";
    std::remove(path.c_str());
    const std::string old = "\xFF" + std::string(60000, 'o');
    ASSERT_EQ(PutImageMember(path, "GAME.BAS", old, At()).error, "");
    const std::string before = test::ReadFile(path);
    const std::string fresh = "\xFF" + std::string(90000, 'n');
    // The states the writes go through: the new program, and the old one
    // again over it (the clusters it leaves keep what the new one wrote).
    std::string after = before;
    ASSERT_EQ(DiskWrite(after).Put("GAME.BAS", fresh, When), "");
    std::string back = after;
    ASSERT_EQ(DiskWrite(back).Put("GAME.BAS", old, When), "");
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                PutImageMember(path, "GAME.BAS", fresh, At());
                PutImageMember(path, "GAME.BAS", old, At());
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200 + 397 * round % 5000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = test::ReadFile(path);
        EXPECT_TRUE(now == before || now == after || now == back) << "round " << round;
    }
}

}  // namespace
}  // namespace quillon
