#include "ListingConversion.h"

#include <algorithm>
#include <iterator>

#include "GlyphEncoding.h"

namespace quillon {

using glyph_encoding::EncodedGlyphs;
using glyph_encoding::Glyphs;

std::string ListingAsUtf8(std::string_view bytes, CharacterSet set) {
    const EncodedGlyphs<Glyphs::Utf8> glyphs(Glyphs(set), Glyphs::EncodeUtf8);
    return glyph_encoding::Convert<Glyphs::Utf8, char>(
        bytes, glyphs, [](std::size_t, std::ptrdiff_t, std::uint8_t, std::uint8_t) {});
}

struct Utf8ListingConversion::Table {
    EncodedGlyphs<Glyphs::Utf8> glyphs;

    // The characters of bytes at the end of out, in out's own storage, which
    // a caller that clears it between blocks then reuses.
    void Append(std::string_view bytes, std::string& out) const {
        constexpr std::size_t Room = std::size(Glyphs::Utf8{}.unit);
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        const std::size_t n = bytes.size();
        std::size_t i = 0, used = out.size();
        out.resize(used + n + Room);
        while (true) {
            char* const begin = out.data();
            char* o = begin + used;
            glyph_encoding::WriteCharacters<Room>(
                p, n, i, glyphs, begin, o, begin + out.size(),
                [](std::size_t, std::ptrdiff_t, std::uint8_t, std::uint8_t) {});
            used = static_cast<std::size_t>(o - begin);
            if (i >= n) break;
            out.resize(out.size() + (n - i) + (n - i) / 4 + Room);
        }
        out.resize(used);
    }
};

Utf8ListingConversion::Utf8ListingConversion(CharacterSet set)
    : table_(new Table{EncodedGlyphs<Glyphs::Utf8>(Glyphs(set), Glyphs::EncodeUtf8)}) {}

Utf8ListingConversion::~Utf8ListingConversion() = default;

void Utf8ListingConversion::Convert(std::string_view bytes, std::string& out) {
    if (bytes.empty()) return;
    auto convert = [&](std::string_view piece) { table_->Append(piece, out); };
    if (heldPrefix_) {
        heldPrefix_ = false;
        const char pair[2] = {static_cast<char>(glyph_encoding::GraphicPrefix), bytes.front()};
        const bool paired = glyph_encoding::IsPairSecond(static_cast<unsigned char>(bytes.front()));
        convert(std::string_view(pair, paired ? 2 : 1));
        if (paired) bytes.remove_prefix(1);
    }
    if (!bytes.empty() &&
        static_cast<unsigned char>(bytes.back()) == glyph_encoding::GraphicPrefix) {
        // A 0x01 just before the block's end may be the first half of a pair
        // (unless it is itself the second byte of one, which 0x01 never is).
        heldPrefix_ = true;
        bytes.remove_suffix(1);
    }
    convert(bytes);
}

void Utf8ListingConversion::Finish(std::string& out) {
    if (!heldPrefix_) return;
    heldPrefix_ = false;
    const char prefix = static_cast<char>(glyph_encoding::GraphicPrefix);
    table_->Append(std::string_view(&prefix, 1), out);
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
