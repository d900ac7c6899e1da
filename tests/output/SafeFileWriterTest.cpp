// The parts of the output routine that quillon-list's -o cannot show: a file
// written in pieces, and a writer given up before its commit.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "output/PendingFiles.h"
#include "output/SafeFileWriter.h"
#include "support/ReadFile.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

class SafeFileWriterTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "safe-writer-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const char* name) const { return (dir_ / name).string(); }
    std::string Read(const char* name) const { return test::ReadFile(Path(name)); }
    std::string Names() const {
        std::string names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names += entry.path().filename().string() + " ";
        return names;
    }

    fs::path dir_;
};

TEST_F(SafeFileWriterTest, PiecesBecomeTheFileOnlyAtTheCommit) {
    std::ofstream(Path("OUT"), std::ios::binary) << "old";
    SafeFileWriter writer;
    ASSERT_TRUE(writer.Open(Path("OUT"))) << writer.Error();
    ASSERT_TRUE(writer.Write("10 PRINT\r\n"));
    ASSERT_TRUE(writer.Write(std::string("20 \0END\r\n", 9)));
    EXPECT_EQ(Read("OUT"), "old") << "not before the commit";
    ASSERT_TRUE(writer.Commit()) << writer.Error();
    EXPECT_EQ(Read("OUT"), std::string("10 PRINT\r\n20 \0END\r\n", 19));
    EXPECT_EQ(Names(), "OUT ");
    EXPECT_FALSE(writer.Commit()) << "committed once";
}

TEST_F(SafeFileWriterTest, AWriterGivenUpLeavesTheTargetAsItWas) {
    std::ofstream(Path("OUT"), std::ios::binary) << "old";
    {
        SafeFileWriter writer;
        ASSERT_TRUE(writer.Open(Path("OUT")));
        ASSERT_TRUE(writer.Write("new"));
    }
    EXPECT_EQ(Read("OUT"), "old");
    EXPECT_EQ(Names(), "OUT ") << "the temporary file is gone";

    SafeFileWriter discarded;
    ASSERT_TRUE(discarded.Open(Path("NEW")));
    ASSERT_TRUE(discarded.Write("new"));
    discarded.Discard();
    EXPECT_FALSE(fs::exists(Path("NEW")));
    EXPECT_EQ(Names(), "OUT ");

    std::string error;
    EXPECT_FALSE(WriteFileSafely("", "x", error));
    EXPECT_EQ(error, "No such file or directory");
}

// A signal that ends the process in the middle of a write, in a child that
// has the handlers quillon-list installs: the target stays as it was and no
// temporary file is left, named (removed by the handler) or unnamed (never
// seen, even after SIGKILL).
TEST_F(SafeFileWriterTest, ASignalInTheMiddleLeavesNoTemporary) {
    const struct {
        bool named;
        int signal;
    } cases[] = {
        {true, SIGTERM}, {true, SIGINT}, {true, SIGHUP}, {false, SIGTERM}, {false, SIGKILL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.named ? "named " : "unnamed ") + strsignal(c.signal));
        std::ofstream(Path("OUT"), std::ios::binary) << "old";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // As started from a terminal: a shell may have left it ignored.
            std::signal(c.signal, SIG_DFL);
            RemovePendingFilesOnSignals();
            SafeFileWriter writer;
            writer.testHooks.namedTemporary = c.named;
            if (!writer.Open(Path("OUT")) || !writer.Write(std::string(4 << 20, 'L'))) ::_exit(90);
            // The temporary is there, under a name or not, when the signal comes.
            if (c.named != (Names() != "OUT ")) ::_exit(91);
            ::raise(c.signal);
            ::_exit(92);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        EXPECT_EQ(Names(), "OUT ");
        EXPECT_EQ(Read("OUT"), "old");
    }
}

// Past `ulimit -f` with SIGXFSZ ignored, as quillon-list ignores it: the
// write fails with EFBIG and leaves the target and no temporary.
TEST_F(SafeFileWriterTest, AFileTooLargeFailsAndLeavesNoTemporary) {
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named" : "unnamed");
        std::ofstream(Path("OUT"), std::ios::binary) << "old";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RemovePendingFilesOnSignals();
            const rlimit limit{64 * 1024, 64 * 1024};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(90);
            SafeFileWriter writer;
            writer.testHooks.namedTemporary = named;
            if (!writer.Open(Path("OUT"))) ::_exit(91);
            if (writer.Write(std::string(1 << 20, 'L'))) ::_exit(92);
            ::_exit(writer.Error() == "File too large" ? 0 : 93);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(Names(), "OUT ");
        EXPECT_EQ(Read("OUT"), "old");
    }
}

}  // namespace
}  // namespace quillon
