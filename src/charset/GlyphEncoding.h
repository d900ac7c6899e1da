#pragma once

// What each byte of a listing is shown as in one set, ready encoded, and the
// loop that writes a listing's characters with it: the one conversion behind
// ListingAsUtf8, ShowListing and ShowListingInPieces. Only charset/ uses it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "CharacterSet.h"

namespace quillon::glyph_encoding {

constexpr unsigned char GraphicPrefix = 0x01;
constexpr unsigned char FirstPaired = 0x41;  // 0x01 0x41 is code 0x01
constexpr unsigned char LastPaired = 0x5F;   // 0x01 0x5F is code 0x1F
constexpr unsigned char PairOffset = 0x40;

inline bool IsPairSecond(unsigned char byte) {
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
        const std::array<char32_t, 256>& table = VideoCharacters(set);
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

}  // namespace quillon::glyph_encoding
