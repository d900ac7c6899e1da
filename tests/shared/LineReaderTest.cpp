#include "shared/LineReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace quillon {
namespace {

std::vector<std::string> Lines(const std::string& bytes) {
    BufferedFile file = BufferedFile::OverBytes(bytes);
    LineReader reader(file);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line)) lines.push_back(line);
    return lines;
}

TEST(LineReader, CutsLinesAtLfNulAndEnd) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Lines(""), V{});
    EXPECT_EQ(Lines("A"), V{"A"});
    EXPECT_EQ(Lines("A\n"), V{"A"});
    EXPECT_EQ(Lines("A\r\nB\r\n"), (V{"A", "B"}));
    EXPECT_EQ(Lines("A\n\nB"), (V{"A", "", "B"}));
    EXPECT_EQ(Lines(std::string("A\0B", 3)), (V{"A", "B"}));
    EXPECT_EQ(Lines(std::string(1, '\0')), V{""});
    EXPECT_EQ(Lines("A\rB\r"), V{"AB"});  // CR-only ends are no line ends
    EXPECT_EQ(Lines("\r\n"), V{""});
    EXPECT_EQ(Lines("\xE0\xFF\n"), V{"\xE0\xFF"});
}

TEST(LineReader, JoinsLinesAcrossReadBlocks) {
    std::string big(200000, 'x');
    big[100000] = '\n';
    big[65535] = '\r';
    const std::string path = ::testing::TempDir() + "line-reader-blocks.txt";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(big.data(), 1, big.size(), out);
    std::fclose(out);
    BufferedFile file(path);
    LineReader reader(file);
    std::vector<std::string> lines;
    for (std::string line; reader.ReadLine(line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 99999u);
    EXPECT_EQ(lines[1].size(), 99999u);
}

}  // namespace
}  // namespace quillon
