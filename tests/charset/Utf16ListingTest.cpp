#include "charset/Utf16Listing.h"

#include <gtest/gtest.h>

#include <string>

#include "support/UnicodeText.h"

namespace quillon {
namespace {

using test::Utf16Of;

// Every byte offset of "A" ☺ "B" U+1FB82 "C", worked out by hand.
TEST(ShowListing, PositionsAcrossAPairAndASurrogatePair) {
    const Utf16Listing shown = ShowListing(
        "A\x01\x41"
        "B\xC3"
        "C",
        CharacterSet::International);
    ASSERT_EQ(shown.text, Utf16Of(U"A☺B\U0001FB82C"));
    const std::size_t shownAt[] = {0, 1, 1, 2, 3, 5, 6};
    for (std::size_t b = 0; b < std::size(shownAt); ++b)
        EXPECT_EQ(shown.ShownOffset(b), shownAt[b]) << b;
    const std::size_t byteAt[] = {0, 1, 3, 4, 4, 5, 6};
    for (std::size_t s = 0; s < std::size(byteAt); ++s)
        EXPECT_EQ(shown.ByteOffset(s), byteAt[s]) << s;

    struct RangeCase {
        std::size_t start, end, shownStart, shownEnd;
    };
    for (const RangeCase& r : std::initializer_list<RangeCase>{
             {3, 4, 2, 3},  // B
             {1, 3, 1, 2},  // the pair
             {1, 2, 1, 2},  // its first byte alone still takes it whole
             {2, 3, 1, 2},  // so does its second
             {0, 6, 0, 6},
             {4, 5, 3, 5},  // the character above U+FFFF
             {2, 2, 1, 1},
         }) {
        const auto range = shown.ShownRange(r.start, r.end);
        EXPECT_EQ(range.start, r.shownStart) << r.start << "-" << r.end;
        EXPECT_EQ(range.end, r.shownEnd) << r.start << "-" << r.end;
    }
    const auto half = shown.ByteRange(3, 4);  // the first unit of U+1FB82
    EXPECT_EQ(half.start, 4u);
    EXPECT_EQ(half.end, 5u);
    const auto pair = shown.ByteRange(1, 2);  // ☺
    EXPECT_EQ(pair.start, 1u);
    EXPECT_EQ(pair.end, 3u);
}

// A line holding every code 0-255 as a byte, then every graphic pair, in each
// set: every byte maps to its character and back; only a pair's second byte
// lands on the character of the byte before it.
TEST(ShowListing, PositionsRoundTripForEveryByteOfEveryCode) {
    std::string line;
    for (int b = 0; b < 256; ++b) line += static_cast<char>(b);
    for (int b = 0x41; b <= 0x5F; ++b) line += {'\x01', static_cast<char>(b)};
    line += '\n';
    for (const CharacterSetInfo& info : CharacterSets()) {
        const Utf16Listing shown = ShowListing(line, info.set);
        const std::u16string& text = shown.text;
        std::size_t lineBreaks = 0;
        for (char16_t u : text) {
            EXPECT_FALSE(u < 0x20 && u != u'\n') << info.name << " shows control " << int{u};
            lineBreaks += u == u'\n';
        }
        EXPECT_EQ(lineBreaks, 2u) << info.name;  // the code 0x0A and the line's end
        EXPECT_EQ(shown.ShownOffset(line.size()), text.size()) << info.name;
        EXPECT_EQ(shown.ByteOffset(text.size()), line.size()) << info.name;

        std::size_t previous = 0;
        for (std::size_t b = 0; b < line.size(); ++b) {
            const std::size_t s = shown.ShownOffset(b);
            ASSERT_LT(s, text.size()) << info.name << " byte " << b;
            EXPECT_GE(s, previous) << info.name << " byte " << b;
            previous = s;
            const bool secondOfPair = b >= 256 && (b - 256) % 2 == 1;
            EXPECT_EQ(shown.ByteOffset(s), secondOfPair ? b - 1 : b) << info.name << " byte " << b;
            EXPECT_FALSE(text[s] >= 0xDC00 && text[s] < 0xE000)
                << info.name << " byte " << b << " lands inside a surrogate pair";
        }
        for (std::size_t s = 0; s < text.size(); ++s) {
            const bool lowSurrogate = text[s] >= 0xDC00 && text[s] < 0xE000;
            EXPECT_EQ(shown.ShownOffset(shown.ByteOffset(s)), lowSurrogate ? s - 1 : s)
                << info.name << " unit " << s;
        }
        // 256 lone codes (0x0A among them), 31 pairs and the line's end.
        std::size_t characters = 0;
        for (char16_t u : text) characters += !(u >= 0xDC00 && u < 0xE000);
        EXPECT_EQ(characters, 256u + 31u + 1u) << info.name;
    }
}

// The listing handed out in pieces, as the pane fills: the same text and the
// same positions as all at once, pieces cut only after a line end, whatever
// the piece size; stopping after the first piece keeps the positions so far.
TEST(ShowListing, InPiecesAsAllAtOnce) {
    std::string listing;
    for (int line = 0; line < 40; ++line) {
        listing += std::to_string(10 * line) + " PRINT \"";
        for (int b = 0; b < 256; b += 7 + line % 5) listing += static_cast<char>(b == 10 ? 11 : b);
        listing += {'\x01', static_cast<char>(0x41 + line % 31), '"', '\x01', '\n'};
    }
    listing += "999 END";  // no line end at the very end
    for (const CharacterSetInfo& info : CharacterSets()) {
        const Utf16Listing whole = ShowListing(listing, info.set);
        for (const std::size_t pieceBytes :
             {std::size_t{1}, std::size_t{5}, std::size_t{300}, std::size_t{1} << 20}) {
            std::u16string text;
            std::size_t previous = 0;
            const Utf16Listing pieces = ShowListingInPieces(
                listing, info.set, pieceBytes, [&](std::u16string_view piece, std::size_t shown) {
                    EXPECT_GT(shown, previous);
                    EXPECT_TRUE(shown == listing.size() || listing[shown - 1] == '\n')
                        << info.name << " piece ends at byte " << shown;
                    previous = shown;
                    text += piece;
                    return true;
                });
            EXPECT_TRUE(pieces.text.empty());
            ASSERT_EQ(text, whole.text) << info.name << ", pieces of " << pieceBytes;
            ASSERT_EQ(pieces.ByteCount(), listing.size());
            for (std::size_t b = 0; b <= listing.size(); ++b)
                ASSERT_EQ(pieces.ShownOffset(b), whole.ShownOffset(b))
                    << info.name << " byte " << b;
            for (std::size_t u = 0; u <= text.size(); ++u)
                ASSERT_EQ(pieces.ByteOffset(u), whole.ByteOffset(u)) << info.name << " unit " << u;
        }
        std::size_t firstEnd = 0;
        const Utf16Listing stopped = ShowListingInPieces(
            listing, info.set, 100, [&](std::u16string_view, std::size_t shown) {
                firstEnd = shown;
                return false;
            });
        ASSERT_EQ(stopped.ByteCount(), firstEnd);
        EXPECT_EQ(listing[firstEnd - 1], '\n');
        for (std::size_t b = 0; b < firstEnd; ++b)
            ASSERT_EQ(stopped.ShownOffset(b), whole.ShownOffset(b)) << info.name << " byte " << b;
    }
}

}  // namespace
}  // namespace quillon
