// The parts of the output routine that quillon-list's -o cannot show: a file
// written in pieces, and a writer given up before its commit.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "output/SafeFileWriter.h"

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
    std::string Read(const char* name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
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

}  // namespace
}  // namespace quillon
