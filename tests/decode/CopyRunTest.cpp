#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "decode/CopyRun.h"

namespace quillon {
namespace {

// Every byte value at every place of a run of 16: the count is that of the
// bytes before the first one that ends the run, and all 16 are copied, in
// the form the build uses and in the portable one.
template <Run run>
void ExpectRunsStopAt(const std::string& stops) {
    for (int value = 0; value < 256; ++value) {
        for (std::size_t at = 0; at < 16; ++at) {
            unsigned char from[16];
            for (std::size_t i = 0; i < 16; ++i) from[i] = static_cast<unsigned char>('A' + i);
            from[at] = static_cast<unsigned char>(value);
            const bool stop = stops.find(static_cast<char>(value)) != std::string::npos;
            const std::size_t expected = stop ? at : 16;
            char used[16] = {};
            char portable[16] = {};
            ASSERT_EQ(CopyRun16<run>(used, from), expected) << value << " at " << at;
            ASSERT_EQ(CopyRun16Portable<run>(portable, from), expected) << value << " at " << at;
            ASSERT_EQ(std::memcmp(used, from, 16), 0) << value << " at " << at;
            ASSERT_EQ(std::memcmp(portable, from, 16), 0) << value << " at " << at;
        }
    }
}

TEST(CopyRun16, StringsDataAndCommentsStopAtTheirOwnBytes) {
    using namespace std::string_literals;
    ExpectRunsStopAt<Run::Quoted>("\0\""s);
    ExpectRunsStopAt<Run::Data>("\0\":"s);
    ExpectRunsStopAt<Run::Comment>("\0"s);
}

}  // namespace
}  // namespace quillon
