#include "shared/BufferedFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace quillon {
namespace {

// Offset() counts the bytes taken, across the blocks a file is read in.
void ExpectOffsetsCount(BufferedFile& source, std::int64_t size) {
    EXPECT_EQ(source.Offset(), 0);
    for (std::int64_t taken = 1; taken <= size; ++taken) {
        ASSERT_GE(source.Next(), 0) << taken;
        ASSERT_EQ(source.Offset(), taken);
    }
    EXPECT_EQ(source.Next(), -1);
    EXPECT_EQ(source.Offset(), size) << "a read past the end takes nothing";
}

TEST(BufferedFile, OffsetCountsTheBytesTaken) {
    const std::string bytes(2 * 64 * 1024 + 5, 'x');  // three blocks
    const std::string path = ::testing::TempDir() + "offsets.bin";
    std::ofstream(path, std::ios::binary) << bytes;
    BufferedFile file(path);
    ASSERT_TRUE(file.IsOpen());
    ExpectOffsetsCount(file, static_cast<std::int64_t>(bytes.size()));

    BufferedFile memory = BufferedFile::OverBytes(std::string_view(bytes).substr(0, 100));
    ExpectOffsetsCount(memory, 100);
}

}  // namespace
}  // namespace quillon
