#include "charset/CharacterSet.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillon {
namespace {

std::string Utf8Of(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string Utf16Of(std::u32string_view text) {
    std::u16string out;
    for (char32_t c : text) {
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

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
        const ShownListing shown = ShowListing(c.bytes, c.set);
        EXPECT_EQ(shown.text, Utf16Of(c.shown)) << c.what;
        EXPECT_EQ(shown.ByteCount(), c.bytes.size()) << c.what;
    }
}

// Every byte offset of "A" ☺ "B" U+1FB82 "C", worked out by hand.
TEST(ShowListing, PositionsAcrossAPairAndASurrogatePair) {
    const ShownListing shown = ShowListing(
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
        const ShownListing shown = ShowListing(line, info.set);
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
        const ShownListing whole = ShowListing(listing, info.set);
        for (const std::size_t pieceBytes :
             {std::size_t{1}, std::size_t{5}, std::size_t{300}, std::size_t{1} << 20}) {
            std::u16string text;
            std::size_t previous = 0;
            const ShownListing pieces = ShowListingInPieces(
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
        const ShownListing stopped = ShowListingInPieces(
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

}  // namespace
}  // namespace quillon
