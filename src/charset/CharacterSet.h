#pragma once

// The MSX character sets, and a listing's bytes shown as the machine draws
// them.
//
// A listing stays bytes everywhere it is stored (ListingText, the
// cross-reference, Save). Only where it is shown or written for another
// program is it turned into Unicode here:
//
//   - bytes 0x20-0xFF are video codes of the chosen set;
//   - the pair 0x01, 0x41-0x5F is MSX-BASIC's way of storing the graphic
//     codes 0x01-0x1F in a program's text, and is ONE character, the video
//     code (second byte - 0x40);
//   - LF (0x0A) is the line break;
//   - any other byte 0x00-0x1F (a control byte in a string, a CR kept in the
//     text, a 0x01 that starts no pair) is its Control Pictures symbol
//     U+2400 + byte, so that it stays visible and distinct;
//   - a code that the set draws but Unicode has no character for (0xFF, the
//     cursor, in most sets) is U+FFFD and never disappears.
//
// The window uses ShowListingInPieces(): UTF-16 text to put in the pane and a map
// between byte offsets in the listing and UTF-16 offsets in the shown text
// (a pair is two bytes and one character; a character above U+FFFF, such as
// the block graphics at U+1FB00-U+1FBFF, is one byte and two UTF-16 units).
// quillon-list uses ListingAsUtf8().
//
// Everything here is linear in the listing's size and allocation-light: the
// position map stores one entry per pair or non-BMP character, not per byte.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

enum class CharacterSet {
    International,
    Japanese,
    Korean,
    Russian,
    Brazilian,          // Gradiente Expert DDPlus, Sharp Hotbit 1.2
    BrazilianXp800,     // Gradiente Expert XP-800
    BrazilianHotbit11,  // Sharp Hotbit 1.1
    Polish,
};

// The set a listing is shown in until the user chooses another.
constexpr CharacterSet DefaultCharacterSet = CharacterSet::International;

struct CharacterSetInfo {
    CharacterSet set;
    std::string_view name;         // short, lower-case ASCII: "intl", "jp"; for
                                   // --charset and for a line in Quillon.ini
    std::string_view description;  // a few ASCII words for a menu: "International"
};

// Every set on offer, in the order to offer them; the default is the first.
// (The Arabic sets are not offered: their text needs contextual shaping and
// right-to-left layout, which one character per code cannot show.)
std::span<const CharacterSetInfo> CharacterSets();

// The entry of set in CharacterSets().
const CharacterSetInfo& Describe(CharacterSet set);

// The set called name (exactly as in CharacterSetInfo::name), if any.
std::optional<CharacterSet> FindCharacterSet(std::string_view name);

// The Unicode character that set draws video code as, or 0 when Unicode has
// none (and for code 0x00, which draws nothing).
char32_t VideoCharacter(CharacterSet set, unsigned char code);

constexpr char32_t ReplacementCharacter = U'\uFFFD';
constexpr char32_t ControlPictures = U'\u2400';  // + a byte 0x00-0x1F

// Takes one piece of a listing's shown text, with the count of the listing's
// bytes shown up to its end; false to stop.
using ShownPiece = std::function<bool(std::u16string_view text, std::size_t bytesShown)>;

// A listing shown in one set: the text for the pane and the way between
// positions in the listing's bytes and positions in that text.
class ShownListing {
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
    friend struct ShownListingMaker;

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
ShownListing ShowListing(std::string_view bytes, CharacterSet set);

// ShowListing() for a widget that fills as it goes, without the whole text
// at once: the text goes to piece about pieceBytes bytes of the listing at a
// time, each piece ending at a line end or at the listing's end (so no pair
// is cut), and the listing returned keeps the positions but no text. When
// piece answers false nothing more is converted, and the positions reach as
// far as the pieces handed out.
ShownListing ShowListingInPieces(std::string_view bytes, CharacterSet set, std::size_t pieceBytes,
                                 const ShownPiece& piece);

// The listing's bytes shown in set, as UTF-8: the same characters as
// ShowListing()'s text.
std::string ListingAsUtf8(std::string_view bytes, CharacterSet set);

// The bytes that set shows as text, the way back for a few characters the
// user typed (what to find): each character becomes the code 0x20-0xFF that
// draws it, else the pair 0x01, code + 0x40 of the graphic code that does; a
// control picture becomes its control byte and LF stays LF. Where two codes
// draw the same character the lower one is taken. Nothing when some
// character is drawn by no code of the set (U+FFFD included).
std::optional<std::string> TextAsBytes(std::u32string_view text, CharacterSet set);

}  // namespace quillon
