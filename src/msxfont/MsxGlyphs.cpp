#include "MsxGlyphs.h"

#include <algorithm>
#include <map>

#include "CbiosFonts.h"

namespace quillon {

namespace {

const cbios_fonts::FontBitmap* FontOf(CharacterSet set) {
    switch (set) {
        case CharacterSet::International: return &cbios_fonts::International;
        case CharacterSet::Japanese: return &cbios_fonts::Japanese;
        case CharacterSet::Brazilian: return &cbios_fonts::Brazilian;
        default: return nullptr;
    }
}

// The sets whose fonts draw set, in the order they are tried. The other
// Brazilian models differ from the Expert DDPlus in a few codes only; the
// rest of the sets share the ASCII codes and some symbols with International.
std::vector<CharacterSet> SourcesOf(CharacterSet set) {
    if (FontOf(set) != nullptr) return {set};
    if (set == CharacterSet::BrazilianXp800 || set == CharacterSet::BrazilianHotbit11)
        return {CharacterSet::Brazilian, CharacterSet::International};
    return {CharacterSet::International};
}

GlyphRows RowsOf(CharacterSet set, unsigned char code) {
    GlyphRows rows{};
    std::copy_n(FontOf(set)->begin() + code * rows.size(), rows.size(), rows.begin());
    return rows;
}

GlyphRows Inverse(GlyphRows rows) {
    for (std::uint8_t& row : rows) row = static_cast<std::uint8_t>(~row);
    return rows;
}

// The glyph that sources draw ch with: at the same code first, since a
// code that draws the same character in two sets is usually the same
// drawing, then wherever a source has the character.
std::optional<GlyphRows> GlyphFor(const std::vector<CharacterSet>& sources, unsigned char code,
                                  char32_t ch) {
    for (const CharacterSet source : sources)
        if (VideoCharacter(source, code) == ch) return RowsOf(source, code);
    for (const CharacterSet source : sources)
        for (int other = 1; other < 256; ++other)
            if (VideoCharacter(source, static_cast<unsigned char>(other)) == ch)
                return RowsOf(source, static_cast<unsigned char>(other));
    return std::nullopt;
}

}  // namespace

std::optional<GlyphRows> CbiosGlyph(CharacterSet set, unsigned char code) {
    if (FontOf(set) == nullptr) return std::nullopt;
    return RowsOf(set, code);
}

MsxGlyphSet MsxGlyphs(CharacterSet set) {
    const std::vector<CharacterSet> sources = SourcesOf(set);
    std::map<char32_t, GlyphRows> glyphs;
    std::vector<char32_t> missing;
    std::vector<unsigned char> withoutCharacter;
    // The codes 0x20-0xFF first: where two codes show the same character,
    // the lone code is the one typed, as TextAsBytes takes it.
    std::vector<unsigned char> codes;
    for (int code = 0x20; code < 256; ++code) codes.push_back(static_cast<unsigned char>(code));
    for (int code = 1; code < 0x20; ++code) codes.push_back(static_cast<unsigned char>(code));
    for (const unsigned char code : codes) {
        const char32_t ch = VideoCharacter(set, code);
        if (ch == 0) {
            withoutCharacter.push_back(code);
            continue;
        }
        if (glyphs.contains(ch)) continue;
        if (const std::optional<GlyphRows> rows = GlyphFor(sources, code, ch))
            glyphs.emplace(ch, *rows);
        else if (std::find(missing.begin(), missing.end(), ch) == missing.end())
            missing.push_back(ch);
    }
    const CharacterSet first = sources.front();
    for (unsigned char byte = 0; byte < 0x20; ++byte)
        glyphs.emplace(ControlPictures + byte, Inverse(RowsOf(first, byte)));
    glyphs.emplace(ReplacementCharacter, withoutCharacter.size() == 1
                                             ? RowsOf(first, withoutCharacter.front())
                                             : Inverse(RowsOf(first, '?')));

    MsxGlyphSet result;
    result.ownFont = FontOf(set) != nullptr;
    result.lender = first;
    result.missing = std::move(missing);
    std::sort(result.missing.begin(), result.missing.end());
    result.glyphs.reserve(glyphs.size());
    for (const auto& [ch, rows] : glyphs) result.glyphs.push_back({ch, rows});
    return result;
}

}  // namespace quillon
