#include "charset/Utf8ListingConversion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "charset/Utf16Listing.h"
#include "support/UnicodeText.h"

namespace quillon {
namespace {

using test::Utf16Of;
using test::Utf8Of;

struct Case {
    const char* what;
    CharacterSet set;
    std::string bytes;
    std::u32string shown;
};

const std::vector<Case>& Cases() {
    using enum CharacterSet;
    static const std::vector<Case> cases = {
        {"pair at a line start", International,
         "\x01\x41"
         "AB\n",
         U"☺AB\n"},
        {"pair in a line", International,
         "A\x01\x51"
         "B\n",
         U"A┴B\n"},
        {"pair at a line end", International, "AB\x01\x5B\n", U"AB┘\n"},
        {"pairs side by side", International, "\x01\x51\x01\x52\x01\x53", U"┴┬┤"},
        {"pair above U+FFFF", International, "\x01\x5F", U"\U0001FBAF"},
        {"0x01 ends a line", International, "AB\x01\nC\n", U"AB␁\nC\n"},
        {"0x01 ends the text", International, "AB\x01", U"AB␁"},
        {"0x01 then 0x40", International, "\x01\x40", U"␁@"},
        {"0x01 then 0x60", International, "\x01\x60", U"␁`"},
        {"0x01 then 0x01 0x41", International, "\x01\x01\x41", U"␁☺"},
        {"0x01 then 0x81", International, "\x01\x81", U"␁ü"},
        {"pair then its second byte again", International, "\x01\x41\x41", U"☺A"},
        {"control bytes", International, std::string("\x00\x0D\x09\x1B\x1F", 5), U"␀␍␉␛␟"},
        {"only LF is a line break", International, "\r\n\n", U"␍\n\n"},
        {"unmapped code", International,
         "A\xFF"
         "B",
         U"A\uFFFDB"},
        {"unmapped in a pair", Korean, "\x01\x5D", U"\uFFFD"},
        {"latin", International, "\x80\x87\x91\x92\x93\x94\x95\x9D\xA4", U"ÇçæÆôöò¥ñ"},
        {"block graphic above U+FFFF", International, "\xC3", U"\U0001FB82"},
        // The machine draws the voicing mark in a cell of its own.
        {"katakana", Japanese, "\xD3\xBC\xDE\xCB\xAE\xB3\xBC\xDE", U"モシ゛ヒョウシ゛"},
        {"japanese graphics", Japanese, "\x01\x41\x01\x49\\", U"月円¥"},
        {"japanese unmapped", Japanese, "\x90\x7F", U"\uFFFD\uFFFD"},
        {"korean won", Korean, "10 A=B\\C\n", U"10 A=B₩C\n"},
        {"russian", Russian, "\xC1\xE0", U"аЮ"},
        {"brazilian", Brazilian, "\x84\x9E", U"Á₢"},
        {"brazilian xp-800", BrazilianXp800, "`~\x80\x87", U"çÇ~`"},
        {"brazilian hotbit 1.1", BrazilianHotbit11, "\x9E", U"₧"},
        {"polish", Polish, "\x84\xB5", U"ął"},
        {"empty", International, "", U""},
        // Each text starts at about one unit a byte and has to grow.
        {"long run above U+FFFF", International, std::string(5000, '\xC3'),
         std::u32string(5000, U'\U0001FB82')},
        {"long run of three-byte UTF-8", Japanese, std::string(5000, '\xB1'),
         std::u32string(5000, U'ア')},
        {"long run of pairs above U+FFFF", International,
         [] {
             std::string pairs;
             for (int i = 0; i < 3000; ++i) pairs += "\x01\x5F";
             return pairs;
         }(),
         std::u32string(3000, U'\U0001FBAF')},
    };
    return cases;
}

TEST(ShowListing, TableOfCases) {
    for (const Case& c : Cases()) {
        EXPECT_EQ(ListingAsUtf8(c.bytes, c.set), Utf8Of(c.shown)) << c.what;
        const Utf16Listing shown = ShowListing(c.bytes, c.set);
        EXPECT_EQ(shown.text, Utf16Of(c.shown)) << c.what;
        EXPECT_EQ(shown.ByteCount(), c.bytes.size()) << c.what;
    }
}

struct TypedCase {
    const char* what;
    CharacterSet set;
    std::u32string text;
    std::optional<std::string> bytes;
};

TEST(TextAsBytes, TableOfCases) {
    using enum CharacterSet;
    const TypedCase cases[] = {
        {"letters and digits", International, U"10 PRINT", "10 PRINT"},
        {"accents", International, U"ÇçæÆñ¥", "\x80\x87\x91\x92\xA4\x9D"},
        {"graphic as a pair", International, U"☺┌┘", "\x01\x41\x01\x58\x01\x5B"},
        {"graphic above U+FFFF as a pair", International, U"\U0001FBAF", "\x01\x5F"},
        {"block graphic above U+FFFF", International, U"\U0001FB82", "\xC3"},
        {"katakana", Japanese, U"アイウ", "\xB1\xB2\xB3"},
        {"japanese graphic", Japanese, U"月", "\x01\x41"},
        {"korean won", Korean, U"A₩B", "A\\B"},
        {"two codes draw it: the lower", Polish, U"ą", "\x84"},
        {"control pictures and LF", International, U"a␍b␉\n", "a\rb\t\n"},
        {"not in the set", International, U"Aア", std::nullopt},
        {"no code draws the replacement", International, U"\uFFFD", std::nullopt},
        {"nor U+0000", International, std::u32string(1, U'\0'), std::nullopt},
        {"empty", Japanese, U"", ""},
    };
    for (const TypedCase& c : cases) EXPECT_EQ(TextAsBytes(c.text, c.set), c.bytes) << c.what;
}

// Every character a set draws comes back as bytes that the set shows as it.
TEST(TextAsBytes, EveryDrawnCharacterShowsAsItself) {
    for (const CharacterSetInfo& info : CharacterSets())
        for (int code = 1; code < 256; ++code) {
            const char32_t c = VideoCharacter(info.set, static_cast<unsigned char>(code));
            if (c == 0) continue;
            const auto bytes = TextAsBytes(std::u32string(1, c), info.set);
            ASSERT_TRUE(bytes.has_value()) << info.name << " code " << code;
            EXPECT_EQ(ShowListing(*bytes, info.set).text, Utf16Of(std::u32string(1, c)))
                << info.name << " code " << code;
        }
}

// The block conversion copies runs of ASCII as they are: every byte that is
// not shown as itself (a set's own ASCII, such as jp's yen sign for the
// backslash, control bytes, DEL, high bytes, graphic pairs) at every place of
// a run of 32 comes out as the whole conversion writes it.
TEST(Utf8ListingConversion, RunsOfAsciiAsTheWholeConversion) {
    const std::string odd[] = {"\\",           "~",    "\x7F", "\x01\x41", "\x01",
                               "\x01\x01\x5F", "\x80", "\xFF", "\t",       "\n"};
    std::string text;
    for (const std::string& piece : odd) {
        for (std::size_t at = 0; at <= 32; ++at) {
            text += std::string(at, 'a') + piece + std::string(32 - at, 'Z');
            text += '\n';
        }
    }
    for (const CharacterSetInfo& info : CharacterSets()) {
        Utf8ListingConversion conversion(info.set);
        std::string out;
        conversion.Convert(text, out);
        conversion.Finish(out);
        EXPECT_EQ(out, ListingAsUtf8(text, info.set)) << info.name;
    }
}

}  // namespace
}  // namespace quillon
