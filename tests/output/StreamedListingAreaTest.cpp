#include "output/StreamedListingArea.h"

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

TEST(StreamedListingArea, WritesEveryFormAsTheWholeListingWouldBe) {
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
            StreamedListingArea area(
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

// Blocks as large as the decoder's, and a writer that fails on its second
// call: nothing is written after the failure, and Finish says so.
TEST(StreamedListingArea, StopsAtTheFirstFailedWrite) {
    const std::string block(70 * 1024, 'A');
    int calls = 0;
    StreamedListingArea area(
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

}  // namespace
}  // namespace quillon
