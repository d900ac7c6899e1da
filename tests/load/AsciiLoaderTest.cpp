#include "load/AsciiLoader.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/LoadSession.h"

namespace quillon {
namespace {

TEST(LoadAsciiListing, ShowsTheFileUnchangedAndCountsLines) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string listing;
        const char* lines;
    };
    const Case cases[] = {
        {"CR LF", "10 PRINT\r\n20 END\r\n", "10 PRINT\n20 END\n", "2"},
        {"LF and no final end", "10 PRINT\n20 END", "10 PRINT\n20 END\n", "2"},
        {"end-of-file mark skipped", "10 END\r\n\x1A", "10 END\n", "1"},
        {"mark with others kept",
         "10 END\n\x1A\x1A\n\x1A"
         "A\n",
         "10 END\n\x1A\x1A\n\x1A"
         "A\n",
         "3"},
        {"empty lines counted", "10 END\n\n\n20 END\n", "10 END\n\n\n20 END\n", "4"},
        {"NUL splits",
         std::string("10 A\0"
                     "20 B\n",
                     10),
         "10 A\n20 B\n", "2"},
        {"CR only is no line end", "10 A\r20 B\r", "10 A20 B\n", "1"},
        {"high bytes unchanged", "10 PRINT\"\x80\xA0\xFF\"\n", "10 PRINT\"\x80\xA0\xFF\"\n", "1"},
        {"empty file", "", "", "0"},
    };
    for (const Case& c : cases) {
        test::Session s;
        const LoadResult result = s.Ascii(c.bytes);
        EXPECT_EQ(result.status, LoadStatus::Ok) << c.name;
        EXPECT_EQ(s.state.ListingText, c.listing) << c.name;
        EXPECT_EQ(result.listing, c.listing) << c.name;
        EXPECT_EQ(FormatCount(result.rowc), c.lines) << c.name;
        EXPECT_EQ(FormatCount(result.size), std::to_string(c.bytes.size())) << c.name;
    }
}

// Tools that write whole records pad the last one with marks 26, often then
// zeros. From a line of only marks on, nothing but marks, zeros and line ends
// to the end is padding: no line. Anything else after it makes those lines
// listing lines again, treated as always.
TEST(LoadAsciiListing, EndOfFilePaddingIsNoLine) {
    using namespace std::string_literals;
    const std::string record = "10 A\r\n20 B\r\n" + std::string(128 - 12, '\x1A');
    struct Case {
        const char* name;
        std::string bytes;
        std::string listing;
        std::int32_t lines;
    };
    const Case cases[] = {
        {"four marks", "10 A\r\n\x1A\x1A\x1A\x1A", "10 A\n", 1},
        {"a mark and zeros", "10 A\r\n\x1A\0\0\0"s, "10 A\n", 1},
        {"marks, zeros and line ends", "10 A\r\n\x1A\x1A\r\n\0\0\x1A\n\n\r\n"s, "10 A\n", 1},
        {"the rest of a 128-byte record", record, "10 A\n20 B\n", 2},
        {"CR between marks", "10 A\n\x1A\r\x1A\n", "10 A\n", 1},
        {"only padding", "\x1A\x1A\x1A\0"s, "", 0},
        {"empty line before the padding", "10 A\n\n\x1A\x1A", "10 A\n\n", 2},
        {"marks in the middle", "10 A\n\x1A\x1A\n20 B\n", "10 A\n\x1A\x1A\n20 B\n", 3},
        {"held lines given back", "10 A\n\x1A\x1A\n\n\x1A\n\0\x1A\x1A\x1A\n20 B"s,
         "10 A\n\x1A\x1A\n\n\n\x1A\x1A\x1A\n20 B\n", 6},
        {"lone mark in the middle", "10 A\n\x1A\n20 B\n", "10 A\n20 B\n", 2},
        {"a blank after the marks", "10 A\n\x1A\x1A\0 "s, "10 A\n\x1A\x1A\n \n", 3},
        {"marks ending a line of text", "10 A\x1A\x1A\x1A", "10 A\x1A\x1A\x1A\n", 1},
        {"marks then text on one line",
         "10 A\n\x1A\x1A"
         "B\n",
         "10 A\n\x1A\x1A"
         "B\n",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Session s;
        const LoadResult result = s.Ascii(c.bytes);
        EXPECT_EQ(result.status, LoadStatus::Ok);
        EXPECT_EQ(s.state.ListingText, c.listing);
        EXPECT_EQ(result.rowc, c.lines);
        EXPECT_EQ(result.size, static_cast<std::int64_t>(c.bytes.size()));
    }

    // Lines given back are scanned as any other.
    test::Session s;
    ASSERT_TRUE(s.Ascii("10 A\n\x1A\x1A\n\n20 PRINT\n\x1A\0"s).Loaded());
    EXPECT_EQ(s.Refs(0x91), "20");
    EXPECT_EQ(s.state.ListingText, "10 A\n\x1A\x1A\n\n20 PRINT\n");
}

TEST(LoadAsciiListing, BuildsTheCrossReference) {
    test::Session s;
    ASSERT_EQ(s.Ascii("10 PRINT:PRINT\r\n20 GOTO 10\r\n30 PRINT LEN(A$)\r\n").status,
              LoadStatus::Ok);
    EXPECT_EQ(s.Refs(0x91), "10,30");
    EXPECT_EQ(s.Refs(0x89), "20");
    EXPECT_EQ(s.Refs(0x12), "30");
    EXPECT_EQ(s.state.Keywords.FillTokenList(),
              (std::vector<std::string>{"12 : LEN", "89 : GOTO", "91 : PRINT"}));
}

TEST(LoadAsciiListing, FailuresByPath) {
    {
        test::Session s;  // cannot be opened: the message only
        s.state.ListingText = "old\n";
        const LoadResult result = s.AsciiFile(::testing::TempDir() + "missing/x.asc");
        EXPECT_EQ(result.status, LoadStatus::OpenFailed);
        EXPECT_EQ(s.area.text, "Error opening Input file!\n");
        EXPECT_EQ(s.state.ListingText, "old\n");
    }
    {
        // Linux's memory file of the process opens, but reading at its start
        // (an address no program maps) fails.
        test::Session s;
        s.state.ListingText = "old\n";
        s.state.Keywords.AddReference(0x11, TokenTable::Keyword, 5);
        const LoadResult result = s.AsciiFile("/proc/self/mem");
        EXPECT_EQ(result.status, LoadStatus::ReadFailed);
        EXPECT_EQ(result.listing, "");
        EXPECT_EQ(s.area.text, "Error reading Input file!\n");
        EXPECT_EQ(s.state.ListingText, "old\n");
        EXPECT_TRUE(s.state.Keywords.FillTokenList().empty());
    }
}

}  // namespace
}  // namespace quillon
