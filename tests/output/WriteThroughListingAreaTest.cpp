#include "output/WriteThroughListingArea.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "output/AsciiListingWriter.h"

namespace quillon {
namespace {

// Graphic pairs, a lone 0x01 before a byte that pairs with nothing, two 0x01
// in a row, Latin bytes and line ends: the listing split at every byte must
// come out as it does whole.
const std::string Listing =
    std::string("10 PRINT\"\x01\x41\x01\x01\x5F\x01Z\xE0\"\n") + "20 REM \x01\n30 '\x85\x01\x41\n";

TEST(WriteThroughListingArea, WritesEveryFormAsTheWholeListingWouldBe) {
    const struct {
        std::optional<CharacterSet> charset;
        bool crLf;
    } forms[] = {{std::nullopt, false},
                 {std::nullopt, true},
                 {FindCharacterSet("intl"), false},
                 {FindCharacterSet("jp"), true}};
    for (const auto& form : forms) {
        const std::string shown = form.charset ? ListingAsUtf8(Listing, *form.charset) : Listing;
        const std::string wanted = form.crLf ? AsciiListingBytes(shown) : shown;
        for (std::size_t cut = 0; cut <= Listing.size(); ++cut) {
            std::string written;
            WriteThroughListingArea area(
                [&](std::string_view bytes) {
                    written.append(bytes);
                    return true;
                },
                {form.charset, form.crLf});
            area.Append(std::string_view(Listing).substr(0, cut));
            area.Append(std::string_view(Listing).substr(cut));
            EXPECT_TRUE(area.Finish());
            EXPECT_EQ(written, wanted) << cut << " " << form.crLf;
            EXPECT_EQ(area.ListingBytes(), static_cast<std::int64_t>(Listing.size()));
        }
    }
}

// Blocks larger than what waits before the first write, and a writer that
// fails on its second call: nothing is written after the failure, and Finish
// says so.
TEST(WriteThroughListingArea, StopsAtTheFirstFailedWrite) {
    const std::string block(WriteThroughListingArea::HoldAt + 1, 'A');
    int calls = 0;
    WriteThroughListingArea area(
        [&](std::string_view) {
            ++calls;
            return calls < 2;
        },
        {});
    area.Append(block);
    EXPECT_FALSE(area.Failed());
    area.Append(block);
    area.Append(block);
    area.AppendRaw("\x1A");
    EXPECT_FALSE(area.Finish());
    EXPECT_TRUE(area.Failed());
    EXPECT_EQ(calls, 2);
}

// The start of each listing waits: a load that fails within it drops it and
// nothing is written; one that fails further on has written what came before.
// A new listing drops what waits of the last one, a 0x01 held back included.
TEST(WriteThroughListingArea, HoldsTheStartOfEachListingUntilItIsLongOrFinished) {
    std::string written;
    WriteThroughListingArea area(
        [&](std::string_view bytes) {
            written.append(bytes);
            return true;
        },
        {FindCharacterSet("intl"), false});
    const std::string line = "10 PRINT\"A\"\n";

    area.SetText("");
    area.Append(line);
    area.Append("20 '\x01");  // a graphic pair cut in two, never ended
    EXPECT_EQ(area.WrittenBytes(), 0);
    area.Drop();
    EXPECT_TRUE(area.Finish());
    EXPECT_EQ(written, "") << "what was dropped is not written";

    area.SetText("");
    area.Append("\x01");
    area.SetText("");
    area.Append("\x41\n");
    EXPECT_TRUE(area.Finish());
    EXPECT_EQ(written, "A\n") << "the 0x01 of the listing before pairs with nothing";

    written.clear();
    area.SetText("");
    std::size_t appended = 0;
    while (appended < WriteThroughListingArea::HoldAt) {
        area.Append(line);
        appended += line.size();
    }
    EXPECT_EQ(area.WrittenBytes(), static_cast<std::int64_t>(2 + appended));
    EXPECT_EQ(written.size(), appended);
    area.Append(line);
    area.Drop();
    EXPECT_TRUE(area.Finish());
    EXPECT_EQ(written.size(), appended) << "written stays written, what waits is dropped";
    EXPECT_EQ(area.ListingBytes(), static_cast<std::int64_t>(appended + line.size()));
}

}  // namespace
}  // namespace quillon
