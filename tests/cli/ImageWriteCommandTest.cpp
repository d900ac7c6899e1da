// quillon-list writing into images: -o IMAGE::NAME wherever -o writes a file,
// --put and --rm, each write seen by --ls and by readers that are not ours.
#include <gtest/gtest.h>

#include <string>

#include "ListerRun.h"
#include "support/ImageFiles.h"

namespace quillon {
namespace {

using Result = test::ListerResult;

Result Lister(const std::string& args) {
    return test::RunListerIn(test::ImageDir(), args);
}

const std::string Listing = "10 PRINT \"HELLO\"\r\n20 GOTO 10\r\n";

TEST(QuillonListWrites, RoundTripThroughADiskAndANewBootDisk) {
    test::WriteBytes("game.asc", Listing);
    std::remove((test::ImageDir() + "GAMES.DSK").c_str());
    std::remove((test::ImageDir() + "BOOT.DSK").c_str());
    // Tokenized into a disk that is made for it, listed back out of it.
    EXPECT_EQ(Lister("--tokenize -o GAMES.DSK::GAME.BAS game.asc"), (Result{0, "", ""}));
    EXPECT_EQ(Lister("--ls GAMES.DSK"), (Result{0, "GAME.BAS\ttokenized\t27\n", ""}));
    EXPECT_EQ(Lister("GAMES.DSK::GAME.BAS").out, "10 PRINT \"HELLO\"\n20 GOTO 10\n");
    // The listing of it beside it, then an edited listing tokenized over it.
    EXPECT_EQ(Lister("-o GAMES.DSK::GAME.ASC GAMES.DSK::GAME.BAS").status, 0);
    test::WriteBytes("edited.asc", Listing + "30 END\r\n");
    EXPECT_EQ(Lister("--tokenize -o GAMES.DSK::game.bas edited.asc").status, 0);
    EXPECT_EQ(Lister("--ls GAMES.DSK"),
              (Result{0, "GAME.BAS\ttokenized\t33\nGAME.ASC\tascii\t30\n", ""}));
    EXPECT_EQ(Lister("GAMES.DSK::GAME.ASC").out, "10 PRINT \"HELLO\"\n20 GOTO 10\n");
    EXPECT_TRUE(test::FsckFindsNothing(test::ImageDir() + "GAMES.DSK"));
    // A new 360 KB boot disk whose AUTOEXEC.BAS is the program.
    EXPECT_EQ(Lister("--disk 360 --tokenize -o BOOT.DSK::AUTOEXEC.BAS edited.asc").status, 0);
    EXPECT_EQ(test::ReadFile(test::ImageDir() + "BOOT.DSK").size(), 368640u);
    EXPECT_TRUE(test::FsckFindsNothing(test::ImageDir() + "BOOT.DSK"));
    const test::CommandOutput mdir = test::RunInImageDir("mdir -b -i BOOT.DSK ::");
    EXPECT_EQ(mdir.text, "::/AUTOEXEC.BAS\n");
}

TEST(QuillonListWrites, PutAndRemoveTellWhatTheyCouldNotDo) {
    std::remove((test::ImageDir() + "PUT.DSK").c_str());
    test::WriteBytes("readme.txt", "Read me.\r\n");
    test::WriteBytes("title.sc2", std::string(14343, '\x07'));
    test::WriteBytes("longername.txt", "x");
    const Result put = Lister("--put PUT.DSK readme.txt longername.txt title.sc2");
    EXPECT_EQ(put.status, 1);
    EXPECT_EQ(put.err,
              "quillon-list: PUT.DSK: LONGERNAME.TXT not written: the name \"LONGERNAME.TXT\" is "
              "longer than MSX-DOS's 8 characters before the dot\n");
    EXPECT_EQ(Lister("--ls PUT.DSK").out, "README.TXT\tother\t10\nTITLE.SC2\tother\t14343\n");
    EXPECT_EQ(test::RunInImageDir("mcopy -n -i PUT.DSK ::TITLE.SC2 copied.sc2").status, 0);
    EXPECT_EQ(test::ReadFile(test::ImageDir() + "copied.sc2"), std::string(14343, '\x07'));

    const std::string before = test::ReadFile(test::ImageDir() + "PUT.DSK");
    const Result rm = Lister("--rm PUT.DSK::README.TXT PUT.DSK::NONE.BAS");
    EXPECT_EQ(rm.status, 1);
    EXPECT_EQ(rm.err,
              "quillon-list: PUT.DSK: NONE.BAS not removed: there is no file NONE.BAS on the "
              "disk\n");
    EXPECT_EQ(Lister("--ls PUT.DSK").out, "TITLE.SC2\tother\t14343\n");
    // A write refused leaves the image as the last one left it.
    const std::string after = test::ReadFile(test::ImageDir() + "PUT.DSK");
    EXPECT_NE(after, before);
    const Result refused = Lister("-o PUT.DSK::A+B.ASC readme.txt");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("PUT.DSK: A+B.ASC not written: "), std::string::npos) << refused.err;
    EXPECT_EQ(test::ReadFile(test::ImageDir() + "PUT.DSK"), after);
    EXPECT_EQ(Lister("--disk 800 --put PUT.DSK readme.txt").status, 2);
}

TEST(QuillonListWrites, CassettesTakeTokenizedProgramsAndListings) {
    std::remove((test::ImageDir() + "TAPE.CAS").c_str());
    test::WriteBytes("game.asc", Listing);
    EXPECT_EQ(Lister("--tokenize -o TAPE.CAS::GAME game.asc").status, 0);
    EXPECT_EQ(Lister("-o TAPE.CAS::LIST TAPE.CAS::GAME").status, 0);
    test::WriteBytes("other.asc", "10 END\r\n");
    EXPECT_EQ(Lister("--put TAPE.CAS other.asc").status, 0);
    EXPECT_EQ(Lister("--ls TAPE.CAS").out,
              "GAME\ttokenized\t41\nLIST\tascii\t30\nOTHER\tascii\t8\n");
    EXPECT_EQ(Lister("TAPE.CAS::GAME").out, "10 PRINT \"HELLO\"\n20 GOTO 10\n");
    EXPECT_EQ(Lister("TAPE.CAS::LIST").out, "10 PRINT \"HELLO\"\n20 GOTO 10\n");
    EXPECT_EQ(Lister("--rm TAPE.CAS::LIST").status, 0);
    EXPECT_EQ(Lister("--ls TAPE.CAS").out, "GAME\ttokenized\t41\nOTHER\tascii\t8\n");
    const Result longName = Lister("--tokenize -o TAPE.CAS::TOOLONG game.asc");
    EXPECT_EQ(longName.status, 1);
    EXPECT_NE(longName.err.find("longer than the 6 characters"), std::string::npos);
}

}  // namespace
}  // namespace quillon
