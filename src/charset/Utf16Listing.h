#pragma once

// A listing as the window shows it: its characters in one set (the rules of
// ListingConversion.h) as UTF-16 text for the pane, and a map between byte
// offsets in the listing and UTF-16 offsets in the shown text. A pair is two
// bytes and one character; a character above U+FFFF, such as the block
// graphics at U+1FB00-U+1FBFF, is one byte and two UTF-16 units. The window
// fills its pane through ShowListingInPieces().
//
// The map stores one entry per pair or non-BMP character, not per byte, and
// making it is linear in the listing's size.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "CharacterSet.h"

namespace quillon {

// Takes one piece of a listing's shown text, with the count of the listing's
// bytes shown up to its end; false to stop.
using ShownPiece = std::function<bool(std::u16string_view text, std::size_t bytesShown)>;

// A listing shown in one set: the text for the pane and the way between
// positions in the listing's bytes and positions in that text.
class Utf16Listing {
  public:
    // The shown text, UTF-16 (QString::fromUtf16 takes it as is). Lines are
    // separated by LF exactly where the bytes have one.
    std::u16string text;

    // Number of bytes of the listing this was made from.
    std::size_t ByteCount() const { return byteCount_; }

    // The UTF-16 offset of the character that holds the byte at byteOffset
    // (0 <= byteOffset <= ByteCount(); ByteCount() gives text.size()). Both
    // bytes of a pair give the offset of its one character.
    std::size_t ShownOffset(std::size_t byteOffset) const;

    // The byte offset of the first byte of the character that holds the
    // UTF-16 unit at shownOffset (0 <= shownOffset <= text.size();
    // text.size() gives ByteCount()). Both units of a surrogate pair give the
    // same byte.
    std::size_t ByteOffset(std::size_t shownOffset) const;

    // A byte range [byteStart, byteEnd) as the range of whole shown
    // characters it touches: a range that ends inside a pair takes the whole
    // pair's character. This is what a selection computed on ListingText
    // (the keyword navigation, find) selects in the pane.
    struct Range {
        std::size_t start;
        std::size_t end;
    };
    Range ShownRange(std::size_t byteStart, std::size_t byteEnd) const;

    // A shown range [shownStart, shownEnd) as the byte range of the whole
    // characters it touches (the pane's selection back on ListingText).
    Range ByteRange(std::size_t shownStart, std::size_t shownEnd) const;

  private:
    // Made by the one conversion behind ShowListing and ShowListingInPieces.
    friend struct Utf16ListingMaker;

    // A character whose size in bytes and in UTF-16 units is not 1 and 1:
    // a pair (2 bytes), a character above U+FFFF (2 units), or both. Between
    // two of these, bytes and units advance together.
    struct Irregular {
        std::uint32_t byte;   // offset of its first byte
        std::uint32_t shown;  // offset of its first UTF-16 unit
        std::uint8_t bytes;
        std::uint8_t units;
    };
    std::vector<Irregular> irregular_;  // in increasing order of both offsets
    std::size_t byteCount_ = 0;
};

// The listing's bytes shown in set. Listings are limited to 4 GiB; larger
// input throws std::length_error.
Utf16Listing ShowListing(std::string_view bytes, CharacterSet set);

// ShowListing() for a widget that fills as it goes, without the whole text
// at once: the text goes to piece about pieceBytes bytes of the listing at a
// time, each piece ending at a line end or at the listing's end (so no pair
// is cut), and the listing returned keeps the positions but no text. When
// piece answers false nothing more is converted, and the positions reach as
// far as the pieces handed out.
Utf16Listing ShowListingInPieces(std::string_view bytes, CharacterSet set, std::size_t pieceBytes,
                                 const ShownPiece& piece);

}  // namespace quillon
