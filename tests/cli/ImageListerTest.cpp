// quillon-list over members of disk, cassette and compressed images: each
// lists exactly as the same file copied out does.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ListerRun.h"
#include "support/ImageFiles.h"
#include "support/ProgramBytes.h"
#include "support/RandomProgram.h"

namespace quillon {
namespace {

using Result = test::ListerResult;

Result Lister(const std::string& args) {
    return test::RunListerIn(test::ImageDir(), args);
}

const std::string Marker = "\x1F\xA6\xDE\xBA\xCC\x13\x7D\x74";

// Programs of each kind: generated tokenized ones, one with line pointers and
// constants that --msx writes otherwise, and an ASCII listing.
std::vector<std::pair<std::string, std::string>> Programs() {
    std::vector<std::pair<std::string, std::string>> programs;
    for (std::uint32_t seed = 1; seed <= 4; ++seed)
        programs.emplace_back(std::string(1, 'R').append(std::to_string(seed)).append(".BAS"),
                              test::RandomProgram(seed).Generate(60 * static_cast<int>(seed)));
    // 10 A=&O17:B=1!  20 GOTO 10 (as a line pointer)
    programs.emplace_back(
        "MSX.BAS",
        test::TokenizedProgram(
            {{10, {'A', 0xEF, 0x0B, 0x0F, 0x00, ':', 'B', 0xEF, 0x1D, 0x41, 0x10, 0x00, 0x00}},
             {20, {0x89, 0x20, 0x0D, 0x01, 0x80}}}));
    programs.emplace_back("LIST.ASC", "10 PRINT \"HI\"\r\n20 GOTO 10\r\n\x1A");
    return programs;
}

TEST(QuillonListImages, MemberListsAsTheFileCopiedOut) {
    const auto programs = Programs();
    std::vector<test::DiskCommand> copies = {{"mmd", "::SUB"}};
    for (const auto& [name, bytes] : programs) {
        test::WriteBytes(name, bytes);
        copies.push_back({"mcopy", name + " ::" + name});
        copies.push_back({"mcopy", name + " ::SUB/" + name});
    }
    const std::string disk = test::MakeDisk("same.dsk", 720, copies);
    test::WriteBytes("same.zip", test::Zip({{"IN/SAME.DSK", disk}}));
    test::WriteBytes("same.dsk.gz", test::Gzip("same.dsk", disk));

    const std::vector<std::string> optionSets = {"",         "--xref",       "--stats",     "--msx",
                                                 "--as asc", "--charset jp", "--msx --xref"};
    for (const auto& [name, bytes] : programs) {
        for (const std::string& member :
             {"same.dsk::" + name, "same.dsk::sub/" + name, "same.zip::in/same.dsk::" + name,
              "same.dsk.gz::same.dsk::SUB/" + name}) {
            for (const std::string& options : optionSets) {
                SCOPED_TRACE(options + " " + member);
                const Result direct = Lister(options + " " + name);
                EXPECT_EQ(direct.status, 0) << direct.err;
                EXPECT_EQ(Lister(options + " '" + member + "'"), direct);
            }
            // -o writes the same file, in both renderings.
            for (const char* options : {"", "--msx "}) {
                ASSERT_EQ(Lister(std::string(options) + "-o direct.asc " + name).status, 0);
                ASSERT_EQ(Lister(std::string(options) + "-o member.asc '" + member + "'").status,
                          0);
                EXPECT_EQ(test::ReadFile(test::ImageDir() + "member.asc"),
                          test::ReadFile(test::ImageDir() + "direct.asc"))
                    << options << member;
            }
        }
    }
}

TEST(QuillonListImages, CassetteProgramListsAsItsFile) {
    const std::string program = test::RandomProgram(9).Generate(40);
    std::string tape = Marker + std::string(10, '\xD3') + "PROG  " + Marker + program.substr(1);
    tape += std::string(7, '\0');
    test::WriteBytes("tape.cas", tape);
    test::WriteBytes("prog.bas", program);
    for (const std::string options : {"", "--xref", "--msx"}) {
        SCOPED_TRACE(options);
        EXPECT_EQ(Lister(options + " tape.cas::prog"), Lister(options + " prog.bas"));
    }
}

TEST(QuillonListImages, LsPrintsNameKindAndSize) {
    test::WriteBytes("p.bin", test::TokenizedProgram({{10, {0x91}}}));
    test::WriteBytes("l.txt", "10 END\r\n");
    const std::string disk = test::MakeDisk(
        "ls.dsk", 360,
        {{"mcopy", "p.bin ::GAME.BAS"}, {"mmd", "::SUB"}, {"mcopy", "l.txt ::SUB/L.ASC"}});
    std::string tape =
        Marker + std::string(10, '\xD0') + "CODE  " + Marker + std::string("\x00\xC0\x00\xC0", 4);
    test::WriteBytes("ls.cas", tape);
    const Result one = Lister("--ls ls.dsk");
    EXPECT_EQ(one, (Result{0, "GAME.BAS\ttokenized\t9\nSUB/L.ASC\tascii\t8\n", ""}));
    EXPECT_EQ(Lister("--ls ls.dsk ls.cas"),
              (Result{0,
                      "ls.dsk::GAME.BAS\ttokenized\t9\nls.dsk::SUB/L.ASC\tascii\t8\n"
                      "ls.cas::CODE\tbinary\t4\n",
                      ""}));
    test::WriteBytes("ls.zip", test::Zip({{"LS.DSK", disk}, {"NOTE.TXT", "hello\n"}}));
    EXPECT_EQ(Lister("--ls ls.zip"),
              (Result{0,
                      "LS.DSK\tdisk\t368640\nLS.DSK::GAME.BAS\ttokenized\t9\n"
                      "LS.DSK::SUB/L.ASC\tascii\t8\nNOTE.TXT\tother\t6\n",
                      ""}));
    // An image inside an archive lists by its member name.
    EXPECT_EQ(Lister("--ls ls.zip::ls.dsk").out, one.out);
    // So does one further in, as the whole archive names its members: a
    // .gz's member is its own name without ".gz", whatever is before it.
    const std::string program = test::TokenizedProgram({{10, {0x91}}});
    test::WriteBytes(
        "deep.zip", test::Zip({{"IN/X.zip", test::Zip({{"P.BAS.gz", test::Gzip("P", program)}})}}));
    const std::string whole = Lister("--ls deep.zip").out;
    EXPECT_NE(whole.find("\nIN/X.zip::P.BAS.gz::P.BAS\ttokenized\t9\n"), std::string::npos)
        << whole;
    EXPECT_EQ(Lister("--ls deep.zip::IN/X.zip::P.BAS.gz"),
              (Result{0, "P.BAS\ttokenized\t9\n", ""}));
    EXPECT_EQ(Lister("deep.zip::IN/X.zip::P.BAS.gz::P.BAS").out, "10 PRINT\n");
    // A binary cassette file is listed but does not open.
    EXPECT_EQ(Lister("ls.cas::code"),
              (Result{1, "",
                      "quillon-list: ls.cas::code: a binary file (BLOAD), not a BASIC program\n"}));
}

// A BSAVE file opened by its name is refused as the chooser greys it, from a
// disk and from a zip; --as still reads it as the user asks.
TEST(QuillonListImages, BinaryMemberIsRefusedUnlessAKindIsAsked) {
    const std::string binary("\xFE\x00\xC0\x03\xC0\x00\xC0\x0D\xC9\x0A\x31", 11);
    test::WriteBytes("code.bin", binary);
    const std::string disk = test::MakeDisk("bin.dsk", 720, {{"mcopy", "code.bin ::GAME.BIN"}});
    test::WriteBytes("bin.zip", test::Zip({{"BIN.DSK", disk}, {"LOAD.BIN", binary}}));
    const std::string reason = ": a binary file (BLOAD), not a BASIC program\n";
    for (const std::string member :
         {"bin.dsk::GAME.BIN", "bin.zip::bin.dsk::game.bin", "bin.zip::LOAD.BIN"}) {
        SCOPED_TRACE(member);
        for (const std::string options : {"", "--xref ", "--msx ", "--stats "})
            EXPECT_EQ(Lister(options + member), (Result{1, "", "quillon-list: " + member + reason}))
                << options;
        // As a listing it lists line by line; as a program the decoder finds no 0xFF.
        for (const std::string as : {"--as asc ", "--as bas "}) {
            Result direct = Lister(as + "code.bin");
            const std::size_t name = direct.err.find("code.bin");
            if (name != std::string::npos) direct.err.replace(name, 8, member);
            EXPECT_EQ(Lister(as + member), direct) << as;
        }
        EXPECT_EQ(Lister("--as asc " + member).status, 0);
        EXPECT_EQ(Lister("--as bas " + member).err,
                  "quillon-list: " + member + ": File is not an MSX-BASIC file\n");
    }
    // Beside a program, the program is still listed.
    test::WriteBytes("ok.bas", test::TokenizedProgram({{10, {0x91}}}));
    EXPECT_EQ(Lister("bin.dsk::GAME.BIN ok.bas"),
              (Result{1, Lister("ok.bas").out, "quillon-list: bin.dsk::GAME.BIN" + reason}));
}

TEST(QuillonListImages, AnImageAloneIsAUsageError) {
    test::MakeDisk("alone.dsk", 720, {});
    test::WriteBytes("alone.cas", Marker + std::string(10, '\xEA') + "X     ");
    test::WriteBytes("alone.zip",
                     test::Zip({{"A.DSK", test::ReadFile(test::ImageDir() + "alone.dsk")}}));
    test::WriteBytes("ok.bas", test::TokenizedProgram({{10, {0x91}}}));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"alone.dsk", "a disk image"},
        {"alone.cas", "a cassette image"},
        {"alone.zip", "a compressed image"}};
    for (const auto& [image, what] : cases) {
        // Before any other file is listed.
        EXPECT_EQ(
            Lister("ok.bas " + image),
            (Result{2, "",
                    "quillon-list: " + image + " is " + what + ": list its members with --ls " +
                        image + ", or give one as " + image + "::NAME\n"}));
    }
    EXPECT_EQ(Lister("alone.zip::a.dsk"),
              (Result{2, "",
                      "quillon-list: alone.zip::a.dsk is a disk image: list its members with --ls "
                      "alone.zip::a.dsk, or give one as alone.zip::a.dsk::NAME\n"}));
    EXPECT_EQ(Lister("--ls -o x alone.dsk").status, 2);
    EXPECT_EQ(Lister("--ls --xref alone.dsk").status, 2);
}

TEST(QuillonListImages, FailuresNameTheMemberAndGoOn) {
    // Long enough for two clusters.
    const std::string program = test::RandomProgram(3).Generate(200);
    ASSERT_GT(program.size(), 1024u);
    test::WriteBytes("p.bin", program);
    test::WriteBytes("ok.bas", program);
    std::string disk = test::MakeDisk("fail.dsk", 720, {{"mcopy", "p.bin ::GAME.BAS"}});
    const Result ok = Lister("ok.bas");
    EXPECT_EQ(Lister("fail.dsk::NONE.BAS ok.bas"),
              (Result{1, ok.out, "quillon-list: fail.dsk::NONE.BAS: no member named NONE.BAS\n"}));
    EXPECT_EQ(
        Lister("ok.bas::X"),
        (Result{1, "", "quillon-list: ok.bas::X: not a disk, cassette or compressed image\n"}));
    EXPECT_EQ(Lister("missing.dsk::X").err,
              "quillon-list: missing.dsk::X: cannot be opened: No such file or directory\n");
    // A chain that loops: the member is listed as damaged and does not open.
    std::string looped = disk;
    looped[512 + 3] = '\x02';  // cluster 2 points to itself
    looped[512 + 4] = static_cast<char>(looped[512 + 4] & 0xF0);
    test::WriteBytes("loop.dsk", looped);
    const std::string problem = "its cluster chain loops back to cluster 2";
    EXPECT_EQ(Lister("--ls loop.dsk"),
              (Result{1, "GAME.BAS\tdamaged\t" + std::to_string(program.size()) + "\n",
                      "quillon-list: loop.dsk::GAME.BAS: " + problem + "\n"}));
    EXPECT_EQ(Lister("loop.dsk::GAME.BAS"),
              (Result{1, "", "quillon-list: loop.dsk::GAME.BAS: " + problem + "\n"}));
    // Without its parameters a 720 KB disk still lists, with a notice.
    std::string bare = disk;
    bare.replace(11, 19, std::string(19, '\0'));
    test::WriteBytes("bare.dsk", bare);
    EXPECT_EQ(Lister("bare.dsk::game.bas"),
              (Result{0, ok.out,
                      "quillon-list: bare.dsk: the boot sector holds no usable disk parameters "
                      "(bytes per sector 0); read as a standard 720 KB disk\n"}));
    // A file whose name holds "::" is that file.
    test::WriteBytes("odd::name.bas", program);
    EXPECT_EQ(Lister("'odd::name.bas'"), ok);
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

TEST(QuillonListImages, ExtractWritesEveryBasicMemberWithoutWritingOverAFile) {
    const std::string program = test::RandomProgram(5).Generate(30);
    const std::string listing = "10 PRINT 1\r\n20 END\r\n";
    test::WriteBytes("x.bas", program);
    test::WriteBytes("x.asc", listing);
    test::WriteBytes("x.bin", std::string("\xFE\x00\xC0\x00\xC0\x00\xC0\xC9", 8));
    test::MakeDisk("ex.dsk", 720,
                   {{"mcopy", "x.bas ::GAME.BAS"},
                    {"mmd", "::SUB"},
                    {"mcopy", "x.bas ::SUB/GAME.BAS"},
                    {"mcopy", "x.asc ::LIST.ASC"},
                    {"mcopy", "x.bin ::CODE.BIN"}});
    const std::string dir = test::ImageDir() + "extracted";
    std::system(("rm -rf '" + dir + "'").c_str());
    ::mkdir(dir.c_str(), 0755);
    test::WriteBytes("extracted/LIST.ASC", "not ours\n");  // there before: never written over

    const Result r = Lister("--extract extracted ex.dsk");
    EXPECT_EQ(r, (Result{0,
                         "ex.dsk::GAME.BAS\textracted/GAME.ASC\n"
                         "ex.dsk::SUB/GAME.BAS\textracted/GAME~2.ASC\n"
                         "ex.dsk::LIST.ASC\textracted/LIST~2.ASC\n",
                         "quillon-list: extracted/GAME.ASC is taken: ex.dsk::SUB/GAME.BAS written "
                         "as extracted/GAME~2.ASC\n"
                         "quillon-list: extracted/LIST.ASC is taken: ex.dsk::LIST.ASC written as "
                         "extracted/LIST~2.ASC\n"}));
    EXPECT_EQ(test::ReadFile(dir + "/LIST.ASC"), "not ours\n");
    // Each file is what -o writes for the program itself.
    ASSERT_EQ(Lister("-o direct.asc x.bas").status, 0);
    EXPECT_EQ(test::ReadFile(dir + "/GAME.ASC"), test::ReadFile(test::ImageDir() + "direct.asc"));
    EXPECT_EQ(test::ReadFile(dir + "/GAME~2.ASC"), test::ReadFile(test::ImageDir() + "direct.asc"));
    ASSERT_EQ(Lister("-o direct.asc x.asc").status, 0);
    EXPECT_EQ(test::ReadFile(dir + "/LIST~2.ASC"), test::ReadFile(test::ImageDir() + "direct.asc"));
    // --msx writes the SAVE "X",A bytes; a second run takes the next free names.
    ASSERT_EQ(Lister("--msx -o direct.asc x.bas").status, 0);
    const Result again = Lister("--msx --extract extracted ex.dsk");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out.substr(0, again.out.find('\n')), "ex.dsk::GAME.BAS\textracted/GAME~3.ASC");
    EXPECT_EQ(test::ReadFile(dir + "/GAME~3.ASC"), test::ReadFile(test::ImageDir() + "direct.asc"));
    EXPECT_EQ(test::ReadFile(dir + "/GAME.ASC").back(), '\n');

    // A program that ends early is written as far as it goes, with the
    // warning the listing gives it.
    test::WriteBytes("cut.bas", program.substr(0, program.size() / 2));
    test::MakeDisk("cut.dsk", 720, {{"mcopy", "cut.bas ::CUT.BAS"}});
    const Result listed = Lister("cut.dsk::CUT.BAS");
    ASSERT_EQ(listed.status, 0);
    ASSERT_NE(listed.err.find(": the program ends early, after line "), std::string::npos);
    const Result cut = Lister("--extract extracted cut.dsk");
    EXPECT_EQ(cut, (Result{0, "cut.dsk::CUT.BAS\textracted/CUT.ASC\n", listed.err}));
    ASSERT_EQ(Lister("-o direct.asc cut.dsk::CUT.BAS").status, 0);
    EXPECT_EQ(test::ReadFile(dir + "/CUT.ASC"), test::ReadFile(test::ImageDir() + "direct.asc"));

    EXPECT_EQ(Lister("--extract extracted --ls ex.dsk").status, 2);
    EXPECT_EQ(Lister("--extract extracted -o x ex.dsk").status, 2);
    EXPECT_EQ(Lister("--extract '' ex.dsk").status, 2);
    EXPECT_EQ(Lister("--extract x.bas ex.dsk"),
              (Result{1, "", "quillon-list: x.bas: not a directory\n"}));
    // Missing folders above DIR are made, as mkdir -p makes them.
    const Result deep = Lister("--extract new/games/msx ex.dsk");
    EXPECT_EQ(deep.status, 0) << deep.err;
    EXPECT_EQ(deep.out.substr(0, deep.out.find('\n')), "ex.dsk::GAME.BAS\tnew/games/msx/GAME.ASC");
    EXPECT_EQ(test::ReadFile(test::ImageDir() + "new/games/msx/GAME.ASC"),
              test::ReadFile(dir + "/GAME.ASC"));
    EXPECT_EQ(
        Lister("--extract x.bas/sub ex.dsk"),
        (Result{1, "", "quillon-list: x.bas/sub: cannot make the folder: Not a directory\n"}));
}

}  // namespace
}  // namespace quillon

#include "support/CassetteBytes.h"
#include "support/DiskBytes.h"
#include "support/ZipBytes.h"

namespace quillon {
namespace {

// The members an image lists at most, as the README gives it.
constexpr std::size_t MaxMembers = 32768;

// Images made to mislead: what quillon-list prints of them, its status, and
// the files --extract leaves.
struct HostileCase {
    const char* name;
    std::function<std::string()> image;  // written as the file named name
    const char* options;                 // before the file
    int status;
    std::string out;  // exact, or with a trailing "..." its first lines
    std::string err;
    std::vector<std::string> extracted;  // the files in the folder after --extract x
};

std::string DiskOf(const std::function<void(std::string&)>& edit) {
    std::string disk = test::MakeDisk("hostile-blank.dsk", 720, {});
    edit(disk);
    return disk;
}

std::string ListingDisk(std::string& disk, unsigned entry, const std::string& name11) {
    disk.replace(test::ClusterAt(2), 8, "10 END\r\n");
    test::SetFat(disk, 2, 0xFFF);
    test::SetEntry(disk, test::RootAt + 32 * entry, name11, 0x20, 2, 8);
    return disk;
}

const std::vector<HostileCase>& HostileCases() {
    static const std::vector<HostileCase> cases = {
        {"shared.dsk",
         [] {
             return DiskOf([](std::string& d) {
                 for (unsigned e = 0; e < 5; ++e)
                     ListingDisk(d, e, "GAME" + std::to_string(e) + "   BAS");
             });
         },
         "--ls",
         1,
         "GAME0.BAS\tascii\t8\n",
         "quillon-list: shared.dsk: 4 files start in the clusters of a file listed before (the "
         "first: GAME1.BAS, in cluster 2, which holds GAME0.BAS): a cluster belongs to one file, "
         "so the disk is damaged; they are not listed\n",
         {}},
        {"dot.dsk",
         [] { return DiskOf([](std::string& d) { ListingDisk(d, 0, ".HIDDEN BAS"); }); },
         "--ls",
         0,
         ".HIDDEN.BAS\tascii\t8\n",
         "",
         {}},
        {"escape.dsk",
         [] {
             return DiskOf([](std::string& d) {
                 test::SetEntry(d, test::RootAt, "\x1B[2J\nX", 0x10, 2, 0);
                 test::SetFat(d, 2, 2);  // the directory's chain loops
             });
         },
         "--ls",
         1,
         "",
         "quillon-list: escape.dsk: _[2J_X/: the directory cannot be read in full: its cluster "
         "chain loops back to cluster 2\n",
         {}},
        {"marks.cas",
         [] {
             test::Cassette tape;
             for (std::size_t i = 0; i < MaxMembers + 10; ++i) tape.Block("");
             return tape.Bytes();
         },
         "--ls",
         1,
         "BLOCK\tother\t0\nBLOCK~2\tother\t0\n...",
         "quillon-list: marks.cas: more than 32768 files: the rest is not listed\n",
         {}},
        {"utf8.zip",
         [] {
             return test::StoredZip({{"\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0.bas", "10 A\r\n", true},
                                     {"caf\xC3\xA9.bas", "10 B\r\n", true}});
         },
         "--extract x",
         0,
         "utf8.zip::\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0.bas\tx/"
         "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0.ASC\n"
         "utf8.zip::caf\xC3\xA9.bas\tx/caf\xC3\xA9.ASC\n",
         "",
         {"caf\xC3\xA9.ASC", "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0.ASC"}},
        {"dots.zip",
         [] {
             return test::StoredZip(
                 {{"d/.", "10 A\r\n"}, {"d/..", "10 B\r\n"}, {"OK.BAS", "10 C\r\n"}});
         },
         "--extract x",
         1,
         "dots.zip::OK.BAS\tx/OK.ASC\n",
         "quillon-list: dots.zip: d/.: not read: the name of a directory, not of a file\n"
         "quillon-list: dots.zip: d/..: not read: the name of a directory, not of a file\n",
         {"OK.ASC"}},
        {"cut.zip",
         [] {
             // A.BAS's header and data, then bytes that are no zip at all.
             return test::StoredZip({{"A.BAS", "10 A\r\n"}}).substr(0, 30 + 5 + 6) +
                    "garbage, garbage, garbage";
         },
         "--ls",
         1,
         "A.BAS\tascii\t6\n",
         "",
         {}},
        {"baddisk.zip",
         [] {
             return test::StoredZip({{"BAD.DSK", std::string(2000, 'x')}, {"A.BAS", "10 A\r\n"}});
         },
         "--extract x",
         1,
         "baddisk.zip::A.BAS\tx/A.ASC\n",
         "quillon-list: baddisk.zip: BAD.DSK: the boot sector holds no usable disk parameters "
         "(bytes per sector 30840), and 2000 bytes is not the size of a 360 KB or 720 KB disk\n",
         {"A.ASC"}},
        {"e\x1B[31m.dsk",
         [] { return std::string("not an image"); },
         "--ls",
         1,
         "",
         "quillon-list: e_[31m.dsk: the boot sector holds no usable disk parameters (the image is "
         "shorter than one sector), and 12 bytes is not the size of a 360 KB or 720 KB disk\n",
         {}},
    };
    return cases;
}

TEST(QuillonListImages, HostileImagesAreListedWithinBoundsAndTellWhatIsNotRead) {
    for (const HostileCase& c : HostileCases()) {
        SCOPED_TRACE(c.options + std::string(" ") + c.name);
        test::WriteBytes(c.name, c.image());
        const std::string dir = test::ImageDir() + "x";
        std::system(("rm -rf '" + dir + "'").c_str());
        const Result r = Lister(std::string(c.options) + " '" + c.name + "'");
        EXPECT_EQ(r.status, c.status);
        if (c.out.size() >= 3 && c.out.compare(c.out.size() - 3, 3, "...") == 0)
            EXPECT_EQ(r.out.substr(0, c.out.size() - 3), c.out.substr(0, c.out.size() - 3));
        else
            EXPECT_EQ(r.out, c.out);
        if (std::string(c.name) == "cut.zip")
            EXPECT_EQ(r.err.rfind("quillon-list: cut.zip: the archive cannot be read: ", 0), 0u)
                << r.err;
        else
            EXPECT_EQ(r.err, c.err);
        if (std::string(c.name) == "marks.cas") {
            EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), static_cast<long>(MaxMembers));
        }
        std::vector<std::string> files;
        if (std::filesystem::is_directory(dir))
            for (const auto& entry : std::filesystem::directory_iterator(dir))
                files.push_back(entry.path().filename());
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, c.extracted);
    }
}

}  // namespace
}  // namespace quillon
