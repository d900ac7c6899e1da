#include "decode/LineAddresses.h"

#include <gtest/gtest.h>

#include <optional>

namespace quillon {
namespace {

// A program loaded at 0x8001 (the link of its first line at file offset 1)
// whose lines run past the 64 KB a pointer can reach: a pointer names a line
// only at the byte just before it, and only inside those 64 KB.
TEST(LineAddresses, NamesTheLinesThatPointersReach) {
    LineAddresses addresses;
    constexpr int base = 0x8001;
    addresses.Add(1, 10);
    addresses.SetSecondLine(base + 20, 21);
    addresses.Add(21, 20);
    addresses.Add(0x7FFF, 30);   // at 0xFFFF, pointer 0xFFFE
    addresses.Add(0x8000, 40);   // at 0x10000, pointer 0xFFFF: the last one
    addresses.Add(0x8001, 45);   // at 0x10001: past what 16 bits reach
    addresses.Add(0x10000, 50);  // at 0x18000: where a pointer 0x7FFF would wrap to
    const struct {
        int pointer;
        std::optional<int> line;
    } cases[] = {
        {base - 1, 10},    {base + 20 - 1, 20}, {base, std::nullopt},    {base + 21, std::nullopt},
        {0xFFFE, 30},      {0xFFFF, 40},        {0x10000, std::nullopt}, {0x7FFF, std::nullopt},
        {0, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(addresses.LineAt(c.pointer), c.line) << c.pointer;
    // Where a walk for the addresses may stop: no line from there on is kept.
    EXPECT_FALSE(addresses.Beyond(0x8000));
    EXPECT_TRUE(addresses.Beyond(0x8001));
}

// A program of one line that stops inside it never gives the base.
TEST(LineAddresses, NamesTheFirstLineBeforeTheBaseIsKnown) {
    LineAddresses addresses;
    addresses.Add(1, 100);
    EXPECT_EQ(addresses.LineAt(0), 100);
    EXPECT_EQ(addresses.LineAt(1), std::nullopt);
    EXPECT_FALSE(addresses.Beyond(std::int64_t{1} << 40)) << "no base, no reach";
}

}  // namespace
}  // namespace quillon
