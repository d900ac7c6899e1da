#include "decode/LookaheadReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace quillon {
namespace {

constexpr std::size_t Block = 64 * 1024;  // what BufferedFile reads a file in

// Bytes that differ from their neighbours, so that a window shifted by one
// reads wrong.
std::string Numbered(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(1 + (i * 7 + i / 251) % 255);
    return bytes;
}

// Walks through source in steps of the given sizes, over and over, until
// well past the end of data; at every stop the next Lookahead bytes must be
// those of data, zeros after its end, and the offset and the running out
// must say how far the walk has come.
void ExpectWindows(BufferedFile& source, const std::string& data,
                   const std::vector<std::ptrdiff_t>& steps) {
    LookaheadReader in(source);
    const unsigned char* p = in.Start();
    std::int64_t at = 0;
    const auto size = static_cast<std::int64_t>(data.size());
    for (std::size_t i = 0; at <= size + 3 * LookaheadReader::Lookahead; ++i) {
        p = in.Ensure(p);
        ASSERT_GE(in.End() - p, LookaheadReader::Lookahead) << "at " << at;
        std::string expected(LookaheadReader::Lookahead, '\0');
        if (at < size)
            expected.replace(0, data.size() - static_cast<std::size_t>(at), data,
                             static_cast<std::size_t>(at), expected.size());
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(p), expected.size()), expected)
            << "at " << at;
        ASSERT_EQ(in.Offset(p), std::min(at, size)) << "at " << at;
        ASSERT_EQ(in.RanOut(p), at > size) << "at " << at;
        const std::ptrdiff_t step = steps[i % steps.size()];
        p += step;
        at += step;
    }
}

TEST(LookaheadReader, ReadsAcrossTheBlocksOfAFileAsFromMemoryWithZerosAfterTheEnd) {
    const std::vector<std::vector<std::ptrdiff_t>> walks = {{1},  {7},  {16, 1, 9, 2},
                                                            {31}, {32}, {3, 32, 29, 17, 8}};
    const std::size_t sizes[] = {0, 1, 31, 32, 33, 200, Block - 1, Block, 3 * Block + 17};
    for (const std::size_t size : sizes) {
        const std::string data = Numbered(size);
        const std::string path = ::testing::TempDir() + "padded-" + std::to_string(size) + ".bin";
        std::ofstream(path, std::ios::binary) << data;
        for (const auto& steps : walks) {
            SCOPED_TRACE("size " + std::to_string(size) + ", first step " +
                         std::to_string(steps[0]));
            BufferedFile file(path);
            ASSERT_TRUE(file.IsOpen());
            ExpectWindows(file, data, steps);
            BufferedFile memory = BufferedFile::OverBytes(data);
            ExpectWindows(memory, data, steps);
        }
    }
}

TEST(LookaheadReader, AnUnopenedFileReadsAsZeros) {
    BufferedFile missing(::testing::TempDir() + "no-such-dir/missing.bas");
    ASSERT_FALSE(missing.IsOpen());
    ExpectWindows(missing, "", {5});
}

}  // namespace
}  // namespace quillon
