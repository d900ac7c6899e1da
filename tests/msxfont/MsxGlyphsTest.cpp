#include "msxfont/MsxGlyphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace quillon {
namespace {

struct Rom {
    CharacterSet set;
    const char* file;
};

const Rom Roms[] = {
    {CharacterSet::International, "cbios_main_msx1.rom"},
    {CharacterSet::Japanese, "cbios_main_msx1_jp.rom"},
    {CharacterSet::Brazilian, "cbios_main_msx1_br.rom"},
};

// The ROM's font, found as the BIOS finds it: through the pointer in bytes
// 4 and 5. Nothing when the ROM is not installed.
std::optional<std::vector<unsigned char>> InstalledFont(const char* file) {
    std::ifstream in(std::string(QUILLON_CBIOS_DIR) + "/" + file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<unsigned char> rom{std::istreambuf_iterator<char>(in), {}};
    if (rom.size() < 6) return std::vector<unsigned char>{};
    const std::size_t address = rom[4] | (rom[5] << 8);
    if (address + 256 * 8 > rom.size()) return std::vector<unsigned char>{};
    return std::vector<unsigned char>(rom.begin() + static_cast<std::ptrdiff_t>(address),
                                      rom.begin() + static_cast<std::ptrdiff_t>(address + 2048));
}

GlyphRows Inverse(GlyphRows rows) {
    for (std::uint8_t& row : rows) row = static_cast<std::uint8_t>(~row);
    return rows;
}

std::optional<GlyphRows> Find(const MsxGlyphSet& glyphs, char32_t ch) {
    for (const ShownGlyph& glyph : glyphs.glyphs)
        if (glyph.character == ch) return glyph.rows;
    return std::nullopt;
}

TEST(CbiosFonts, EqualTheInstalledRomsFonts) {
    for (const Rom& rom : Roms) {
        const std::optional<std::vector<unsigned char>> font = InstalledFont(rom.file);
        if (!font) GTEST_SKIP() << QUILLON_CBIOS_DIR << "/" << rom.file << " is not installed";
        ASSERT_EQ(font->size(), 2048u) << rom.file << ": its font pointer leads out of the ROM";
        for (int code = 0; code < 256; ++code) {
            const std::optional<GlyphRows> glyph =
                CbiosGlyph(rom.set, static_cast<unsigned char>(code));
            ASSERT_TRUE(glyph.has_value());
            EXPECT_TRUE(std::equal(glyph->begin(), glyph->end(), font->begin() + code * 8))
                << rom.file << " code " << code;
        }
    }
}

TEST(CbiosFonts, OnlyTheSetsOfTheRomsHaveOne) {
    for (const CharacterSetInfo& info : CharacterSets()) {
        const bool own = std::any_of(std::begin(Roms), std::end(Roms),
                                     [&](const Rom& rom) { return rom.set == info.set; });
        EXPECT_EQ(CbiosGlyph(info.set, 'A').has_value(), own) << info.name;
        EXPECT_EQ(MsxGlyphs(info.set).ownFont, own) << info.name;
    }
}

TEST(MsxGlyphs, ASetWithItsOwnFontDrawsEveryCodeAsItsRomDoes) {
    for (const Rom& rom : Roms) {
        const MsxGlyphSet glyphs = MsxGlyphs(rom.set);
        EXPECT_TRUE(glyphs.missing.empty()) << rom.file;
        // A lone code 0x20-0xFF and a pair's graphic code 0x01-0x1F alike.
        for (int code = 1; code < 256; ++code) {
            const char32_t ch = VideoCharacter(rom.set, static_cast<unsigned char>(code));
            if (ch == 0) continue;
            EXPECT_EQ(Find(glyphs, ch), CbiosGlyph(rom.set, static_cast<unsigned char>(code)))
                << rom.file << " code " << code;
        }
        for (unsigned char byte = 0; byte < 0x20; ++byte)
            EXPECT_EQ(Find(glyphs, ControlPictures + byte), Inverse(*CbiosGlyph(rom.set, byte)))
                << rom.file << ": a control byte is its code's pattern inverted, byte "
                << int{byte};
    }
}

TEST(MsxGlyphs, TheReplacementCharacterIsTheOneCodeWithoutACharacterElseAnInverseQuestionMark) {
    // International draws 0xFF, the cursor, as the only code Unicode has no
    // character for; Japanese has several.
    ASSERT_EQ(VideoCharacter(CharacterSet::International, 0xFF), 0u);
    EXPECT_EQ(Find(MsxGlyphs(CharacterSet::International), ReplacementCharacter),
              CbiosGlyph(CharacterSet::International, 0xFF));
    ASSERT_EQ(VideoCharacter(CharacterSet::Japanese, 0x7F), 0u);
    ASSERT_EQ(VideoCharacter(CharacterSet::Japanese, 0xFF), 0u);
    EXPECT_EQ(Find(MsxGlyphs(CharacterSet::Japanese), ReplacementCharacter),
              Inverse(*CbiosGlyph(CharacterSet::Japanese, '?')));
}

TEST(MsxGlyphs, ASetWithoutAFontBorrowsTheCharactersItSharesAndLeavesTheRest) {
    struct Case {
        CharacterSet set;
        CharacterSet lender;
    };
    const Case cases[] = {
        {CharacterSet::Korean, CharacterSet::International},
        {CharacterSet::Russian, CharacterSet::International},
        {CharacterSet::Polish, CharacterSet::International},
        {CharacterSet::BrazilianXp800, CharacterSet::Brazilian},
        {CharacterSet::BrazilianHotbit11, CharacterSet::Brazilian},
    };
    for (const Case& c : cases) {
        const MsxGlyphSet glyphs = MsxGlyphs(c.set);
        EXPECT_EQ(glyphs.lender, c.lender) << Describe(c.set).name;
        std::size_t borrowed = 0;
        for (int code = 1; code < 256; ++code) {
            const auto byte = static_cast<unsigned char>(code);
            const char32_t ch = VideoCharacter(c.set, byte);
            if (ch == 0) continue;
            const bool isMissing =
                std::find(glyphs.missing.begin(), glyphs.missing.end(), ch) != glyphs.missing.end();
            EXPECT_NE(Find(glyphs, ch).has_value(), isMissing) << int{byte};
            // The same character at the same code: the lender's drawing of it.
            if (VideoCharacter(c.lender, byte) == ch) {
                ++borrowed;
                EXPECT_EQ(Find(glyphs, ch), CbiosGlyph(c.lender, byte))
                    << Describe(c.set).name << " code " << code;
            }
        }
        // The ASCII letters and digits at least.
        EXPECT_GE(borrowed, 95u) << Describe(c.set).name;
    }
    // Hangul and Cyrillic are in no C-BIOS font.
    const MsxGlyphSet korean = MsxGlyphs(CharacterSet::Korean);
    EXPECT_FALSE(korean.missing.empty());
    const MsxGlyphSet russian = MsxGlyphs(CharacterSet::Russian);
    EXPECT_NE(std::find(russian.missing.begin(), russian.missing.end(), U'Ж'),
              russian.missing.end());
}

TEST(MsxGlyphs, EachCharacterOnceInOrder) {
    for (const CharacterSetInfo& info : CharacterSets()) {
        const MsxGlyphSet glyphs = MsxGlyphs(info.set);
        EXPECT_TRUE(std::is_sorted(
            glyphs.glyphs.begin(), glyphs.glyphs.end(),
            [](const ShownGlyph& a, const ShownGlyph& b) { return a.character <= b.character; }))
            << info.name;
        for (const char32_t ch : glyphs.missing) EXPECT_FALSE(Find(glyphs, ch)) << info.name;
    }
}

}  // namespace
}  // namespace quillon
