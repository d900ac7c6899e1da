#include "shared/StringToInteger.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

struct Case {
    const char* text;
    std::int32_t value;
};

TEST(StringToInteger, ReadsASignAndDecimalHexOrBinaryDigits) {
    const Case cases[] = {
        {"10", 10},        {"  +7x", 7},    {"-40", -40},     {"$10", 16},
        {"$ff", 255},      {"%101", 5},     {"%102", 2},      {"-$10", -16},
        {"1abc", 1},       {"abc", 0},      {"", 0},          {"-", 0},
        {"$", 0},          {"\t\n 12", 12}, {"65535", 65535}, {"2147483647", 2147483647},
        {"4294967297", 1},  // wraps like a 32-bit register rather than failing
        {"10=20", 10},     {" 5", 5},
    };
    for (const Case& c : cases) EXPECT_EQ(StringToInteger(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace quillon
