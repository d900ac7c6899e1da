#include "output/AsciiListingWriter.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(AsciiListingBytes, EndsEveryLineWithCrLf) {
    EXPECT_EQ(AsciiListingBytes(""), "");
    EXPECT_EQ(AsciiListingBytes("10 PRINT\n20 END\n"), "10 PRINT\r\n20 END\r\n");
    EXPECT_EQ(AsciiListingBytes("\n\n"), "\r\n\r\n");
    EXPECT_EQ(AsciiListingBytes("10 A\nrest"), "10 A\r\n") << "text after the last LF is no line";
    std::string every;
    for (int c = 1; c < 256; ++c)
        if (c != '\n') every += static_cast<char>(c);
    EXPECT_EQ(AsciiListingBytes(every + "\n"), every + "\r\n");
}

}  // namespace
}  // namespace quillon
