// The folder --extract writes into: names taken from members, never a file
// written over or reached through a link, nothing left by a failure.
#include "output/ExtractDirectory.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/ReadFile.h"
#include "support/ScratchDir.h"
#include "support/Unprivileged.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

std::string Names(const fs::path& dir) {
    std::set<std::string> sorted;
    for (const auto& entry : fs::directory_iterator(dir)) sorted.insert(entry.path().filename());
    std::string names;
    for (const std::string& name : sorted) names += name + " ";
    return names;
}

class ExtractDirectoryTest : public testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        ASSERT_FALSE(scratch_.Path().empty());
        out_ = (scratch_.Path() / "out").string();
        ASSERT_TRUE(dir_.Open(out_)) << dir_.Error();
        dir_.testHooks.namedFromTheStart = GetParam();
    }

    test::ScratchDir scratch_{"quillon-extract"};
    std::string out_;
    ExtractDirectory dir_;
};

// A name swapped for a link to a file outside, at the moment the file has
// its name: what the link points to stays as it was.
TEST_P(ExtractDirectoryTest, ANameSwappedForALinkLeavesItsTargetAlone) {
    const fs::path victim = scratch_.Path() / "victim";
    std::ofstream(victim) << "precious";
    int swaps = 0;
    dir_.testHooks.named = [&](const std::string& path) {
        ++swaps;
        ASSERT_EQ(::unlink(path.c_str()), 0);
        ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0);
    };
    const ExtractDirectory::Written written = dir_.Write("GAME.BAS", std::string(100000, 'L'));
    EXPECT_EQ(swaps, 1);
    EXPECT_EQ(written.error, "");
    EXPECT_EQ(written.path, out_ + "/GAME.ASC");
    EXPECT_EQ(test::ReadFile(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(written.path));
    // The next member does not follow the link either: it takes a new name.
    dir_.testHooks.named = nullptr;
    EXPECT_EQ(dir_.Write("GAME.BAS", "2").path, out_ + "/GAME~2.ASC");
    EXPECT_EQ(test::ReadFile(victim), "precious");
}

TEST_P(ExtractDirectoryTest, NamesComeFromTheMemberAndStayInTheFolder) {
    const std::string utf8 = "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0";  // ゲーム
    const struct {
        std::string member;
        std::string file;
    } cases[] = {
        {"GAME.BAS", "GAME.ASC"},
        {"LIST", "LIST.ASC"},
        {"TWO.DOTS.BAS", "TWO.DOTS.ASC"},
        {"A.BAS~2", "A.ASC"},
        {"../../UP.BAS", "_._.._UP.ASC"},
        {".HIDDEN.BAS", "_HIDDEN.ASC"},
        {".", "_.ASC"},
        {"..", "_~2.ASC"},
        {"", "NONAME.ASC"},
        {"\x1B[2J\n.BAS", "_[2J_.ASC"},
        {utf8 + ".bas", utf8 + ".ASC"},
        {std::string(300, 'N') + ".BAS", std::string(251, 'N') + ".ASC"},
        // Cut before the character that would not fit whole.
        {std::string(250, 'N') + utf8, std::string(250, 'N') + ".ASC"},
        // Bytes of an MSX character set that look like UTF-8's middle bytes
        // all the way: cut at the length, not to nothing (the hidden ".ASC").
        {std::string(300, '\x80'), std::string(251, '\x80') + ".ASC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        const ExtractDirectory::Written written = dir_.Write(c.member, "10 END\r\n");
        EXPECT_EQ(written.error, "");
        EXPECT_EQ(written.path, out_ + "/" + c.file);
        EXPECT_EQ(test::ReadFile(written.path), "10 END\r\n");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch_.Path()), fs::directory_iterator()), 1)
        << "nothing beside the folder";
}

// Thousands of members under one name: each gets the next number in one try,
// a name that was there before is passed over, and none is lost.
TEST_P(ExtractDirectoryTest, EveryOneOfThousandsOfSameNamedMembersIsWritten) {
    std::ofstream(out_ + "/A~3.ASC") << "there before";
    constexpr int Count = 20000;
    std::set<std::string> paths;
    for (int i = 0; i < Count; ++i) {
        const ExtractDirectory::Written written = dir_.Write("A.BAS", std::to_string(i));
        ASSERT_EQ(written.error, "") << "member " << i;
        ASSERT_EQ(written.wanted, out_ + "/A.ASC");
        paths.insert(written.path);
    }
    EXPECT_EQ(paths.size(), static_cast<std::size_t>(Count));
    EXPECT_EQ(paths.count(out_ + "/A~3.ASC"), 0u);
    EXPECT_EQ(paths.count(out_ + "/A~20001.ASC"), 1u);
    EXPECT_EQ(test::ReadFile(out_ + "/A~3.ASC"), "there before");
    EXPECT_EQ(test::ReadFile(out_ + "/A~4.ASC"), "2");
    EXPECT_EQ(test::ReadFile(out_ + "/A~20001.ASC"), std::to_string(Count - 1));
}

// A umask that takes every write bit: the file is still written, read-only.
TEST_P(ExtractDirectoryTest, AUmaskWithoutWriteBitsStillWrites) {
    const mode_t before = ::umask(0222);
    const ExtractDirectory::Written written = dir_.Write("GAME.BAS", "10 END\r\n");
    ::umask(before);
    EXPECT_EQ(written.error, "");
    EXPECT_EQ(test::ReadFile(written.path), "10 END\r\n");
    EXPECT_EQ(fs::status(written.path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// Past `ulimit -f` (in a child, which the limit then binds alone) the write
// fails with EFBIG and leaves no file, empty or in part.
TEST_P(ExtractDirectoryTest, AFileTooLargeIsReportedAndLeavesNothing) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64 * 1024, 64 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(90);
        const ExtractDirectory::Written written = dir_.Write("BIG.BAS", std::string(1 << 20, 'L'));
        if (written.error != out_ + "/BIG.ASC: File too large") ::_exit(91);
        if (!written.path.empty()) ::_exit(92);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Names(out_), "");
    // And the name is free for the next run.
    EXPECT_EQ(dir_.Write("BIG.BAS", "10 END\r\n").path, out_ + "/BIG.ASC");
}

INSTANTIATE_TEST_SUITE_P(Files, ExtractDirectoryTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& named) {
                             return named.param ? "NamedFromTheStart" : "UnnamedUntilComplete";
                         });

TEST(ExtractDirectory, AFolderThatCannotBeOpenedIsTold) {
    test::ScratchDir scratch("quillon-extract");
    const std::string file = (scratch.Path() / "file").string();
    std::ofstream(file) << "x";
    ExtractDirectory dir;
    EXPECT_FALSE(dir.Open(file));
    EXPECT_EQ(dir.Error(), file + ": not a directory");
}

// As mkdir -p: the folder and every missing one above it are made, and a
// failure names the folder that could not be made.
TEST(ExtractDirectory, MakesTheFolderAndItsMissingParents) {
    test::ScratchDir scratch("quillon-extract");
    const std::string root = scratch.Path().string();
    std::ofstream(root + "/file") << "x";
    struct Case {
        std::string path;
        std::string error;  // "" when it opens
    };
    const Case cases[] = {
        {root + "/new", ""},
        {root + "/a/b/c", ""},
        {root + "/a/b/d/", ""},  // the parents made before, and a slash at the end
        {root + "/e//f", ""},
        {root + "/file/sub", root + "/file/sub: cannot make the folder: Not a directory"},
        {root + "/file/sub/deeper", root +
                                        "/file/sub: cannot make the folder: Not a directory (for " +
                                        root + "/file/sub/deeper)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ExtractDirectory dir;
        EXPECT_EQ(dir.Open(c.path), c.error.empty());
        EXPECT_EQ(dir.Error(), c.error);
        if (c.error.empty()) {
            EXPECT_TRUE(fs::is_directory(c.path));
            EXPECT_EQ(dir.Write("G.BAS", "10 END\r\n").error, "");
        }
    }
}

TEST(ExtractDirectory, AParentThatCannotBeMadeIsNamed) {
    test::RunAsUnprivilegedUser([] {
        const fs::path shared = test::MakeSharedTempDir("quillon-extract");
        const std::string locked = (shared / "locked").string();
        ASSERT_EQ(::mkdir(locked.c_str(), 0555), 0);
        ExtractDirectory dir;
        EXPECT_FALSE(dir.Open(locked + "/x/y"));
        EXPECT_EQ(dir.Error(), locked + "/x: cannot make the folder: Permission denied (for " +
                                   locked + "/x/y)");
        EXPECT_FALSE(fs::exists(locked + "/x"));
        fs::remove_all(shared);
    });
}

}  // namespace
}  // namespace quillon
