#pragma once

// The MSX's own letters for the listing: for each character set, the 8x8
// glyph of every character the pane shows (ShowListing) that a C-BIOS font
// draws, from which the window's MSX font is built.
//
// A set with its own C-BIOS font (International, Japanese, Brazilian) takes
// each code's glyph from it. The others borrow: a code is drawn as another
// set's font draws the same character, the same code first. What no font
// draws is left to the system's fonts.
//
// Besides the codes' characters the pane shows two kinds of its own, and
// these get glyphs too, from the same font:
//   - a control byte outside a pair (Control Pictures U+2400 + byte) is the
//     glyph of that code in inverse video: the VDP's pattern for the byte,
//     set apart from the graphic character that a pair of that code shows;
//   - U+FFFD, a code that Unicode has no character for, is that code's glyph
//     where the set has only one such code (the cursor, 0xFF), else an
//     inverse-video "?".

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "charset/CharacterSet.h"

namespace quillon {

// Eight rows from the top, bit 7 the leftmost pixel, as in an MSX font.
using GlyphRows = std::array<std::uint8_t, 8>;

struct ShownGlyph {
    char32_t character;  // as the pane shows it
    GlyphRows rows;

    bool operator==(const ShownGlyph&) const = default;
};

struct MsxGlyphSet {
    // One per character, in increasing order of character.
    std::vector<ShownGlyph> glyphs;
    // Whether the glyphs come from a C-BIOS font of the set itself.
    bool ownFont = false;
    // The set whose C-BIOS font is tried first: the set itself when it has one.
    CharacterSet lender = CharacterSet::International;
    // The characters of the set's codes that no C-BIOS font draws.
    std::vector<char32_t> missing;
};

MsxGlyphSet MsxGlyphs(CharacterSet set);

// The glyph of code in the C-BIOS font of set; nothing for a set without one.
std::optional<GlyphRows> CbiosGlyph(CharacterSet set, unsigned char code);

}  // namespace quillon
