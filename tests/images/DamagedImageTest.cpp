// Damaged disk images, each with the message that names what is wrong. The
// damage is done to a sound mtools image at the places its 720 KB layout puts
// things: the FAT at 512, the root directory at 3584, cluster 2 at 7168.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "images/Images.h"
#include "support/DiskBytes.h"
#include "support/ImageFiles.h"

namespace quillon {
namespace {

using test::ClusterBytes;
using test::DataAt;
using test::RootAt;
using test::SetFat;
using test::SetWord;

// GAME.BAS in clusters 2-4 (root entry 0), GAMES in 5 holding X.BAS in 6 and INNER in 7.
std::string SoundImage() {
    static const std::string image = [] {
        test::WriteBytes("game3k.bin", "\xFF" + std::string(2999, 'G'));
        test::WriteBytes("x.bin", "10 X\r\n");
        return test::MakeDisk("sound.dsk", 720,
                              {{"mcopy", "game3k.bin ::GAME.BAS"},
                               {"mmd", "::GAMES"},
                               {"mcopy", "x.bin ::GAMES/X.BAS"},
                               {"mmd", "::GAMES/INNER"}});
    }();
    return image;
}

struct Damage {
    const char* what;
    std::function<void(std::string&)> damage;
    const char* problem;  // GAME.BAS's, when the image still lists
    const char* error;    // the image's, when it does not
    const char* notice;   // the first notice, if one is expected
};

const std::vector<Damage>& Damages() {
    static const std::vector<Damage> table = {
        {"chain loops", [](std::string& i) { SetFat(i, 3, 2); },
         "its cluster chain loops back to cluster 2", "", ""},
        {"chain leaves the disk", [](std::string& i) { SetFat(i, 3, 0xF00); },
         "its cluster chain leaves the disk: cluster 3 points to 3840 (clusters 2-714)", "", ""},
        {"chain points to the reserved cluster 1", [](std::string& i) { SetFat(i, 2, 1); },
         "its cluster chain leaves the disk: cluster 2 points to 1 (clusters 2-714)", "", ""},
        {"first cluster out of range", [](std::string& i) { SetWord(i, RootAt + 26, 900); },
         "its first cluster 900 is outside the disk (clusters 2-714)", "", ""},
        {"a size without a first cluster", [](std::string& i) { SetWord(i, RootAt + 26, 0); },
         "its first cluster 0 is outside the disk (clusters 2-714)", "", ""},
        {"size beyond the chain", [](std::string& i) { SetWord(i, RootAt + 28, 5000); },
         "its size of 5000 bytes is beyond its cluster chain (3 clusters, 3072 bytes)", "", ""},
        {"size in the upper word", [](std::string& i) { SetWord(i, RootAt + 30, 1); },
         "its size of 68536 bytes is beyond its cluster chain (3 clusters, 3072 bytes)", "", ""},
        {"free cluster in the chain", [](std::string& i) { SetFat(i, 3, 0); },
         "its cluster chain reaches cluster 3, which the FAT marks free", "", ""},
        {"bad cluster in the chain", [](std::string& i) { SetFat(i, 3, 0xFF7); },
         "its cluster chain reaches cluster 3, which the FAT marks bad", "", ""},
        {"image cut inside the file", [](std::string& i) { i.resize(DataAt + ClusterBytes + 100); },
         "the image is truncated: it ends at 8292 bytes, before the end of cluster 3", "",
         "GAMES/: the directory cannot be read in full: the image is truncated: it ends at 8292 "
         "bytes, before the end of cluster 5"},
        {"image cut inside the FAT", [](std::string& i) { i.resize(1000); }, "",
         "the image is truncated: it ends at 1000 bytes, inside its FAT", ""},
        {"image cut inside the root directory", [](std::string& i) { i.resize(4000); }, "",
         "the image is truncated: it ends at 4000 bytes, inside its root directory", ""},
        {"no parameters, standard size",
         [](std::string& i) { i.replace(11, 19, std::string(19, '\0')); }, "", "",
         "the boot sector holds no usable disk parameters (bytes per sector 0); read as a "
         "standard 720 KB disk"},
        {"odd sectors per cluster, standard size", [](std::string& i) { i[13] = 3; }, "", "",
         "the boot sector holds no usable disk parameters (sectors per cluster 3); read as a "
         "standard 720 KB disk"},
        {"FAT too small, standard size", [](std::string& i) { SetWord(i, 22, 1); }, "", "",
         "the boot sector holds no usable disk parameters (a FAT of 1 sectors, too small for 715 "
         "clusters); read as a standard 720 KB disk"},
        {"no parameters, other size",
         [](std::string& i) {
             i.replace(11, 19, std::string(19, '\0'));
             i += std::string(512, '\0');
         },
         "",
         "the boot sector holds no usable disk parameters (bytes per sector 0), and 737792 bytes "
         "is not the size of a 360 KB or 720 KB disk",
         ""},
        {"subdirectory chain loops", [](std::string& i) { SetFat(i, 5, 5); }, "", "",
         "GAMES/: the directory cannot be read in full: its cluster chain loops back to cluster "
         "5"},
        {"subdirectory holds its parent",
         [](std::string& i) { SetWord(i, DataAt + 3 * ClusterBytes + 3 * 32 + 26, 5); }, "", "",
         "GAMES/INNER/: it loops back to a directory that holds it (cluster 5)"},
        {"two directories on one cluster",
         [](std::string& i) {
             i.replace(RootAt + 2 * 32, 32, std::string("OTHER      \x10") + std::string(20, '\0'));
             SetWord(i, RootAt + 2 * 32 + 26, 7);
         },
         "", "", "OTHER/: it is a directory listed already, under another name (cluster 7)"},
    };
    return table;
}

TEST(DamagedDiskImage, EachDamageIsNamed) {
    for (const Damage& d : Damages()) {
        SCOPED_TRACE(d.what);
        std::string image = SoundImage();
        d.damage(image);
        const ImageListing listing = ListImage("damaged.dsk", image);
        EXPECT_EQ(listing.error, d.error);
        EXPECT_EQ(listing.notices.empty() ? "" : listing.notices.front(), std::string(d.notice));
        if (*d.error != '\0') {
            EXPECT_TRUE(listing.members.empty());
            EXPECT_EQ(ReadImageMember("damaged.dsk", image, "GAME.BAS").error, d.error);
            continue;
        }
        ASSERT_FALSE(listing.members.empty());
        const ImageMember& game = listing.members.front();
        EXPECT_EQ(game.name, "GAME.BAS");
        const MemberBytes read = ReadImageMember("damaged.dsk", image, "GAME.BAS");
        if (*d.problem != '\0') {
            EXPECT_EQ(game.kind, MemberKind::Damaged);
            EXPECT_FALSE(game.opens);
            EXPECT_EQ(game.problem, d.problem);
            EXPECT_EQ(read.error, d.problem);
            EXPECT_EQ(read.bytes, "");
        } else {
            EXPECT_EQ(game.kind, MemberKind::Tokenized);
            EXPECT_EQ(read.error, "");
            EXPECT_EQ(read.bytes, "\xFF" + std::string(2999, 'G'));
        }
    }
}

TEST(DamagedDiskImage, WhatIsSoundStillListsBesideTheDamage) {
    std::string image = SoundImage();
    SetFat(image, 3, 2);
    const ImageListing listing = ListImage("damaged.dsk", image);
    ASSERT_EQ(listing.members.size(), 2u);
    EXPECT_EQ(listing.members[1].name, "GAMES/X.BAS");
    EXPECT_EQ(listing.members[1].kind, MemberKind::Ascii);
    EXPECT_EQ(ReadImageMember("damaged.dsk", image, "games/x.bas").bytes, "10 X\r\n");
}

}  // namespace
}  // namespace quillon
