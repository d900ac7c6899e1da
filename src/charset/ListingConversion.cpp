#include "ListingConversion.h"

#include <algorithm>

#include "GlyphEncoding.h"

namespace quillon {

using glyph_encoding::EncodedGlyphs;
using glyph_encoding::Glyphs;

std::string ListingAsUtf8(std::string_view bytes, CharacterSet set) {
    const EncodedGlyphs<Glyphs::Utf8> glyphs(Glyphs(set), Glyphs::EncodeUtf8);
    return glyph_encoding::Convert<Glyphs::Utf8, char>(
        bytes, glyphs, [](std::size_t, std::ptrdiff_t, std::uint8_t, std::uint8_t) {});
}

std::optional<std::string> TextAsBytes(std::u32string_view text, CharacterSet set) {
    const std::array<char32_t, 256>& table = VideoCharacters(set);
    std::string bytes;
    bytes.reserve(text.size());
    for (const char32_t c : text) {
        if (c == U'\n' || (c >= ControlPictures && c < ControlPictures + 0x20)) {
            bytes += static_cast<char>(c == U'\n' ? c : c - ControlPictures);
            continue;
        }
        // Never 0: that is a code with no character, not a character.
        const auto* const lone =
            c == 0 ? table.end() : std::find(table.begin() + 0x20, table.end(), c);
        if (lone != table.end()) {
            bytes += static_cast<char>(lone - table.begin());
            continue;
        }
        const auto* const graphic =
            c == 0 ? table.begin() + 0x20 : std::find(table.begin() + 1, table.begin() + 0x20, c);
        if (graphic == table.begin() + 0x20) return std::nullopt;
        bytes += static_cast<char>(glyph_encoding::GraphicPrefix);
        bytes += static_cast<char>((graphic - table.begin()) + glyph_encoding::PairOffset);
    }
    return bytes;
}

}  // namespace quillon
