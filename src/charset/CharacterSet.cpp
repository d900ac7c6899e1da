#include "CharacterSet.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "CharacterSetTables.h"

namespace quillon {

namespace {

constexpr unsigned char GraphicPrefix = 0x01;
constexpr unsigned char FirstPaired = 0x41;  // 0x01 0x41 is code 0x01
constexpr unsigned char LastPaired = 0x5F;   // 0x01 0x5F is code 0x1F
constexpr unsigned char PairOffset = 0x40;

struct SetEntry {
    CharacterSetInfo info;
    const charset_tables::VideoTable* table;
};

const std::array<SetEntry, 8> Sets = {{
    {{CharacterSet::International, "intl", "International"}, &charset_tables::International},
    {{CharacterSet::Japanese, "jp", "Japanese"}, &charset_tables::Japanese},
    {{CharacterSet::Korean, "kr", "Korean"}, &charset_tables::Korean},
    {{CharacterSet::Russian, "ru", "Russian"}, &charset_tables::Russian},
    {{CharacterSet::Brazilian, "br", "Brazilian (Expert DDPlus, Hotbit 1.2)"},
     &charset_tables::Brazilian},
    {{CharacterSet::BrazilianXp800, "br-xp800", "Brazilian (Expert XP-800)"},
     &charset_tables::BrazilianXp800},
    {{CharacterSet::BrazilianHotbit11, "br-hotbit11", "Brazilian (Hotbit 1.1)"},
     &charset_tables::BrazilianHotbit11},
    {{CharacterSet::Polish, "pl", "Polish"}, &charset_tables::Polish},
}};

const std::array<CharacterSetInfo, Sets.size()> Infos = [] {
    std::array<CharacterSetInfo, Sets.size()> infos{};
    for (std::size_t i = 0; i < Sets.size(); ++i) infos[i] = Sets[i].info;
    return infos;
}();

const SetEntry& EntryOf(CharacterSet set) {
    for (const SetEntry& entry : Sets)
        if (entry.info.set == set) return entry;
    throw std::invalid_argument("unknown character set");
}

bool IsPairSecond(unsigned char byte) {
    return byte >= FirstPaired && byte <= LastPaired;
}

// What each lone byte and each pair is shown as for one set, ready encoded,
// so that the per-byte work of a conversion is one lookup and one copy.
struct Glyphs {
    struct Utf16 {
        char16_t unit[2];
        std::uint8_t units;
    };
    struct Utf8 {
        char unit[4];
        std::uint8_t units;
    };
    std::array<char32_t, 256> single;
    std::array<char32_t, 32> paired;  // by video code 0x01-0x1F; 0 is unused

    explicit Glyphs(CharacterSet set) {
        const charset_tables::VideoTable& table = *EntryOf(set).table;
        auto shown = [](char32_t c) { return c != 0 ? c : ReplacementCharacter; };
        for (int b = 0; b < 256; ++b)
            single[b] = b == '\n'  ? U'\n'
                        : b < 0x20 ? ControlPictures + static_cast<char32_t>(b)
                                   : shown(table[b]);
        paired[0] = ReplacementCharacter;
        for (int code = 1; code < 32; ++code) paired[code] = shown(table[code]);
    }

    static Utf16 EncodeUtf16(char32_t c) {
        if (c < 0x10000) return {{static_cast<char16_t>(c), 0}, 1};
        const char32_t v = c - 0x10000;
        return {{static_cast<char16_t>(0xD800 + (v >> 10)),
                 static_cast<char16_t>(0xDC00 + (v & 0x3FF))},
                2};
    }

    static Utf8 EncodeUtf8(char32_t c) {
        auto at = [c](int shift, unsigned lead) {
            return static_cast<char>(lead | ((c >> shift) & 0x3F));
        };
        if (c < 0x80) return {{static_cast<char>(c), 0, 0, 0}, 1};
        if (c < 0x800) return {{static_cast<char>(0xC0 | (c >> 6)), at(0, 0x80), 0, 0}, 2};
        if (c < 0x10000)
            return {{static_cast<char>(0xE0 | (c >> 12)), at(6, 0x80), at(0, 0x80), 0}, 3};
        return {{static_cast<char>(0xF0 | (c >> 18)), at(12, 0x80), at(6, 0x80), at(0, 0x80)}, 4};
    }
};

template <typename Encoded>
struct EncodedGlyphs {
    std::array<Encoded, 256> single;
    std::array<Encoded, 32> paired;
    EncodedGlyphs(const Glyphs& glyphs, Encoded (*encode)(char32_t)) {
        for (std::size_t i = 0; i < single.size(); ++i) single[i] = encode(glyphs.single[i]);
        for (std::size_t i = 0; i < paired.size(); ++i) paired[i] = encode(glyphs.paired[i]);
    }
};

}  // namespace

std::span<const CharacterSetInfo> CharacterSets() {
    return Infos;
}

const CharacterSetInfo& Describe(CharacterSet set) {
    return EntryOf(set).info;
}

std::optional<CharacterSet> FindCharacterSet(std::string_view name) {
    for (const SetEntry& entry : Sets)
        if (entry.info.name == name) return entry.info.set;
    return std::nullopt;
}

char32_t VideoCharacter(CharacterSet set, unsigned char code) {
    return (*EntryOf(set).table)[code];
}

namespace {

// Writes the characters of bytes[i...] into out[...] until the input ends or
// fewer than Room units are left, and calls irregular(byte, unit, bytes,
// units) for each character that is not one byte and one unit. Free of calls
// on the common path, so that its state stays in registers.
template <std::size_t Room, typename Encoded, typename Unit, typename Irregular>
void WriteCharacters(const unsigned char* p, std::size_t n, std::size_t& i,
                     const EncodedGlyphs<Encoded>& glyphs, Unit* begin, Unit*& out, Unit* end,
                     Irregular&& irregular) {
    // Locals, not the references, so that the irregular call cannot force
    // them through memory.
    std::size_t at = i;
    Unit* o = out;
    while (at < n && static_cast<std::size_t>(end - o) >= Room) {
        const unsigned char b = p[at];
        std::uint8_t taken = 1;
        const Encoded* glyph = &glyphs.single[b];
        if (b == GraphicPrefix && at + 1 < n && IsPairSecond(p[at + 1])) {
            glyph = &glyphs.paired[p[at + 1] - PairOffset];
            taken = 2;
        }
        std::memcpy(o, glyph->unit, sizeof glyph->unit);
        if (taken != 1 || glyph->units != 1) [[unlikely]]
            irregular(at, o - begin, taken, glyph->units);
        o += glyph->units;
        at += taken;
    }
    i = at;
    out = o;
}

// Converts bytes into a string of Unit, sized for one unit a byte (exact for
// ASCII) and grown on the way when characters need more.
template <typename Encoded, typename Unit, typename Irregular>
std::basic_string<Unit> Convert(std::string_view bytes, const EncodedGlyphs<Encoded>& glyphs,
                                Irregular&& irregular) {
    constexpr std::size_t Room = std::size(Encoded{}.unit);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::basic_string<Unit> text(n + Room, Unit{});
    std::size_t i = 0, used = 0;
    while (true) {
        Unit* const begin = text.data();
        Unit* out = begin + used;
        WriteCharacters<Room>(p, n, i, glyphs, begin, out, begin + text.size(), irregular);
        used = static_cast<std::size_t>(out - begin);
        if (i >= n) break;
        text.resize(text.size() + (n - i) + (n - i) / 4 + Room);
    }
    text.resize(used);
    return text;
}

}  // namespace

// The conversion of both ShowListing forms: the text goes to take (as
// ShownPiece, but given the piece to keep) a piece of about pieceBytes at a
// time, each ending at a line end or at the listing's end.
struct ShownListingMaker {
    template <typename Take>
    static ShownListing Show(std::string_view bytes, CharacterSet set, std::size_t pieceBytes,
                             Take&& take);
};

template <typename Take>
ShownListing ShownListingMaker::Show(std::string_view bytes, CharacterSet set,
                                     std::size_t pieceBytes, Take&& take) {
    // Two units per byte at most, so every offset fits when the bytes do.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max() / 2)
        throw std::length_error("listing too large to show");
    const EncodedGlyphs<Glyphs::Utf16> glyphs(Glyphs(set), Glyphs::EncodeUtf16);
    ShownListing shown;
    std::vector<ShownListing::Irregular>& irregular = shown.irregular_;
    std::size_t start = 0, units = 0;
    while (start < bytes.size()) {
        // A pair's second byte is never LF: a piece that ends after one ends
        // between characters.
        std::size_t end = std::min(bytes.size(), start + std::max<std::size_t>(pieceBytes, 1));
        if (end < bytes.size()) {
            const std::size_t lineEnd = bytes.find('\n', end - 1);
            end = lineEnd == std::string_view::npos ? bytes.size() : lineEnd + 1;
        }
        std::u16string text = Convert<Glyphs::Utf16, char16_t>(
            bytes.substr(start, end - start), glyphs,
            [&](std::size_t byte, std::ptrdiff_t unit, std::uint8_t taken, std::uint8_t size) {
                irregular.push_back(
                    {static_cast<std::uint32_t>(start + byte),
                     static_cast<std::uint32_t>(units + static_cast<std::size_t>(unit)), taken,
                     size});
            });
        units += text.size();
        start = end;
        shown.byteCount_ = end;
        if (!take(std::move(text), end)) break;
    }
    return shown;
}

ShownListing ShowListing(std::string_view bytes, CharacterSet set) {
    // The whole listing as one piece, kept as the text.
    std::u16string whole;
    ShownListing shown =
        ShownListingMaker::Show(bytes, set, bytes.size(), [&](std::u16string&& text, std::size_t) {
            whole = std::move(text);
            return true;
        });
    shown.text = std::move(whole);
    return shown;
}

ShownListing ShowListingInPieces(std::string_view bytes, CharacterSet set, std::size_t pieceBytes,
                                 const ShownPiece& piece) {
    return ShownListingMaker::Show(
        bytes, set, pieceBytes,
        [&](std::u16string&& text, std::size_t bytesShown) { return piece(text, bytesShown); });
}

std::string ListingAsUtf8(std::string_view bytes, CharacterSet set) {
    const EncodedGlyphs<Glyphs::Utf8> glyphs(Glyphs(set), Glyphs::EncodeUtf8);
    return Convert<Glyphs::Utf8, char>(
        bytes, glyphs, [](std::size_t, std::ptrdiff_t, std::uint8_t, std::uint8_t) {});
}

std::optional<std::string> TextAsBytes(std::u32string_view text, CharacterSet set) {
    const charset_tables::VideoTable& table = *EntryOf(set).table;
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
        bytes += static_cast<char>(GraphicPrefix);
        bytes += static_cast<char>((graphic - table.begin()) + PairOffset);
    }
    return bytes;
}

namespace {

// Where a position falls: the character that holds it starts at `start` in
// the other measure and is `size` long there.
struct Place {
    std::size_t start;
    std::size_t size;
};

}  // namespace

// One lookup for both directions: From and To pick the two measures of an
// Irregular (byte/bytes or shown/units).
template <auto FromOffset, auto FromSize, auto ToOffset, auto ToSize, typename Records>
static Place Locate(const Records& records, std::size_t offset) {
    auto after = std::upper_bound(records.begin(), records.end(), offset,
                                  [](std::size_t o, const auto& r) { return o < r.*FromOffset; });
    if (after == records.begin()) return {offset, 1};
    const auto& r = *(after - 1);
    if (offset < r.*FromOffset + r.*FromSize) return {r.*ToOffset, r.*ToSize};
    return {r.*ToOffset + r.*ToSize + (offset - r.*FromOffset - r.*FromSize), 1};
}

std::size_t ShownListing::ShownOffset(std::size_t byteOffset) const {
    return Locate<&Irregular::byte, &Irregular::bytes, &Irregular::shown, &Irregular::units>(
               irregular_, byteOffset)
        .start;
}

std::size_t ShownListing::ByteOffset(std::size_t shownOffset) const {
    return Locate<&Irregular::shown, &Irregular::units, &Irregular::byte, &Irregular::bytes>(
               irregular_, shownOffset)
        .start;
}

ShownListing::Range ShownListing::ShownRange(std::size_t byteStart, std::size_t byteEnd) const {
    const std::size_t start = ShownOffset(byteStart);
    if (byteEnd <= byteStart) return {start, start};
    const Place last =
        Locate<&Irregular::byte, &Irregular::bytes, &Irregular::shown, &Irregular::units>(
            irregular_, byteEnd - 1);
    return {start, last.start + last.size};
}

ShownListing::Range ShownListing::ByteRange(std::size_t shownStart, std::size_t shownEnd) const {
    const std::size_t start = ByteOffset(shownStart);
    if (shownEnd <= shownStart) return {start, start};
    const Place last =
        Locate<&Irregular::shown, &Irregular::units, &Irregular::byte, &Irregular::bytes>(
            irregular_, shownEnd - 1);
    return {start, last.start + last.size};
}

}  // namespace quillon
