#include "charset/CharacterSet.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "shared/AsciiText.h"

namespace quillon {
namespace {

// Known rows of each set's table: code, character.
struct Row {
    CharacterSet set;
    unsigned char code;
    char32_t character;
};

const Row KnownRows[] = {
    {CharacterSet::International, 0x80, U'Ç'},
    {CharacterSet::International, 0x87, U'ç'},
    {CharacterSet::International, 0x91, U'æ'},
    {CharacterSet::International, 0x92, U'Æ'},
    {CharacterSet::International, 0x93, U'ô'},
    {CharacterSet::International, 0x94, U'ö'},
    {CharacterSet::International, 0x95, U'ò'},
    {CharacterSet::International, 0x9D, U'¥'},
    {CharacterSet::International, 0xA4, U'ñ'},
    {CharacterSet::International, 0x01, U'☺'},
    {CharacterSet::International, 0x5C, U'\\'},
    {CharacterSet::International, 0x7F, U'⌂'},
    {CharacterSet::International, 0x1F, U'\U0001FBAF'},
    {CharacterSet::International, 0xC3, U'\U0001FB82'},
    {CharacterSet::International, 0xFF, 0},
    {CharacterSet::International, 0x00, 0},
    {CharacterSet::Japanese, 0xB1, U'ア'},
    {CharacterSet::Japanese, 0xA6, U'ヲ'},
    {CharacterSet::Japanese, 0xDD, U'ン'},
    {CharacterSet::Japanese, 0x86, U'を'},
    {CharacterSet::Japanese, 0xFD, U'ん'},
    {CharacterSet::Japanese, 0x5C, U'¥'},
    {CharacterSet::Japanese, 0x01, U'月'},
    {CharacterSet::Japanese, 0x02, U'火'},
    {CharacterSet::Japanese, 0x03, U'水'},
    {CharacterSet::Japanese, 0x04, U'木'},
    {CharacterSet::Japanese, 0x05, U'金'},
    {CharacterSet::Japanese, 0x06, U'土'},
    {CharacterSet::Japanese, 0x07, U'日'},
    {CharacterSet::Japanese, 0x08, U'年'},
    {CharacterSet::Japanese, 0x09, U'円'},
    {CharacterSet::Japanese, 0x90, 0},
    {CharacterSet::Japanese, 0xFF, 0},
    {CharacterSet::Korean, 0x5C, U'₩'},
    {CharacterSet::Korean, 0xA0, U'ㅖ'},
    {CharacterSet::Korean, 0xFC, 0},
    {CharacterSet::Russian, 0xC1, U'а'},
    {CharacterSet::Russian, 0xE0, U'Ю'},
    {CharacterSet::Russian, 0x80, U'▂'},
    {CharacterSet::Brazilian, 0x84, U'Á'},
    {CharacterSet::Brazilian, 0x9E, U'₢'},
    {CharacterSet::BrazilianXp800, 0x60, U'ç'},
    {CharacterSet::BrazilianXp800, 0x7E, U'Ç'},
    {CharacterSet::BrazilianXp800, 0x80, U'~'},
    {CharacterSet::BrazilianHotbit11, 0x84, U'Á'},
    {CharacterSet::BrazilianHotbit11, 0x9E, U'₧'},
    {CharacterSet::Polish, 0x84, U'ą'},
    {CharacterSet::Polish, 0xB5, U'ł'},
    {CharacterSet::Polish, 0x0F, U'Ƶ'},
};

TEST(CharacterSet, KnownRowsOfEachSet) {
    for (const Row& row : KnownRows)
        EXPECT_EQ(VideoCharacter(row.set, row.code), row.character)
            << Describe(row.set).name << " code " << int{row.code};
}

TEST(CharacterSet, InternationalBoxDrawingAndJapaneseKana) {
    const std::u32string box = U"┴┬┤├┼│─┌┐└┘";
    for (unsigned char code = 0x11; code <= 0x1B; ++code)
        EXPECT_EQ(VideoCharacter(CharacterSet::International, code), box[code - 0x11]) << int{code};
    // Katakana 0xA6-0xDD, after the punctuation 0xA1-0xA5 and before the
    // sound marks 0xDE-0xDF; hiragana at 0x86-0x9F (0x90 has no character)
    // and 0xE0-0xFD.
    for (int code = 0xA1; code <= 0xDF; ++code) {
        const char32_t c = VideoCharacter(CharacterSet::Japanese, static_cast<unsigned char>(code));
        EXPECT_TRUE(c >= 0x3000 && c <= 0x30FF) << code;
        if (code >= 0xA6 && code <= 0xDD) {
            EXPECT_TRUE(c >= 0x30A0 && c <= 0x30FF) << code;
        }
    }
    for (int code = 0x86; code <= 0xFD; ++code) {
        if (code == 0x90 || (code > 0x9F && code < 0xE0)) continue;
        const char32_t c = VideoCharacter(CharacterSet::Japanese, static_cast<unsigned char>(code));
        EXPECT_TRUE(c >= 0x3041 && c <= 0x309F) << code;
    }
}

TEST(CharacterSet, EverySetIsOfferedOnceAndFoundByName) {
    const auto sets = CharacterSets();
    ASSERT_FALSE(sets.empty());
    EXPECT_EQ(sets.front().set, DefaultCharacterSet);
    EXPECT_EQ(sets.front().name, "intl");
    std::set<std::string_view> names;
    std::set<CharacterSet> seen;
    for (const CharacterSetInfo& info : sets) {
        EXPECT_TRUE(names.insert(info.name).second) << info.name;
        EXPECT_TRUE(seen.insert(info.set).second) << info.name;
        EXPECT_EQ(FindCharacterSet(info.name), info.set);
        EXPECT_EQ(Describe(info.set).name, info.name);
        EXPECT_FALSE(info.description.empty());
    }
    for (std::string_view name : {"jp", "kr", "ru", "br"}) EXPECT_TRUE(FindCharacterSet(name));
    EXPECT_FALSE(FindCharacterSet("ar"));
    EXPECT_FALSE(FindCharacterSet("INTL"));
    EXPECT_FALSE(FindCharacterSet(""));
}

// --charset takes a name as it is listed; Quillon.ini, which people edit, in
// any letter case. Either way a name is matched whole, never trimmed.
TEST(CharacterSet, FoundInAnyLetterCaseOnlyWhenAsked) {
    struct NameCase {
        std::string_view name;
        std::optional<CharacterSet> exact;
        std::optional<CharacterSet> anyCase;
    };
    using enum CharacterSet;
    const NameCase cases[] = {
        {"jp", Japanese, Japanese},
        {"JP", std::nullopt, Japanese},
        {"Br-Xp800", std::nullopt, BrazilianXp800},
        {"BR-HOTBIT11", std::nullopt, BrazilianHotbit11},
        {" jp", std::nullopt, std::nullopt},
        {"jp ", std::nullopt, std::nullopt},
        {"j", std::nullopt, std::nullopt},
        {"XX", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(FindCharacterSet(c.name, NameMatch::Exact), c.exact) << c.name;
        EXPECT_EQ(FindCharacterSet(c.name, NameMatch::AnyLetterCase), c.anyCase) << c.name;
    }
    for (const CharacterSetInfo& info : CharacterSets())
        EXPECT_EQ(FindCharacterSet(AsciiUpper(info.name), NameMatch::AnyLetterCase), info.set)
            << info.name;
}

TEST(CharacterSet, TablesHoldOnlyVisibleCharactersAndKeepLettersAndDigits) {
    for (const CharacterSetInfo& info : CharacterSets()) {
        for (int code = 0; code < 256; ++code) {
            const char32_t c = VideoCharacter(info.set, static_cast<unsigned char>(code));
            if (c == 0) continue;
            EXPECT_TRUE(c >= 0x20 && !(c >= 0x7F && c < 0xA0) && !(c >= 0xD800 && c < 0xE000) &&
                        c <= 0x10FFFF)
                << info.name << " code " << code << " U+" << std::hex << unsigned{c};
        }
        // Keywords and line numbers read the same in every set.
        for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 \"$:,;()+-*/=<>"))
            EXPECT_EQ(VideoCharacter(info.set, static_cast<unsigned char>(c)),
                      static_cast<char32_t>(c))
                << info.name << " " << c;
    }
}

}  // namespace
}  // namespace quillon
