#include "Utf8ListingConversion.h"

#include <algorithm>
#include <bit>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    explicit Table(CharacterSet set) : glyphs(Glyphs(set), Glyphs::EncodeUtf8) {
        // Every set shows most of ASCII as itself; jp and kr draw a yen and a
        // won sign for the backslash.
        std::size_t others = 0;
        for (int b = 0x20; b < 0x7F; ++b) {
            const Glyphs::Utf8& glyph = glyphs.single[static_cast<std::size_t>(b)];
            if (glyph.units == 1 && glyph.unit[0] == static_cast<char>(b)) continue;
            if (others < otherAscii.size())
                otherAscii[others] = static_cast<char>(b);
            else
                runs = false;
            ++others;
        }
        for (int b = 0; b < 256; ++b)
            plainByte[static_cast<std::size_t>(b)] = runs && IsPlain(static_cast<unsigned char>(b));
    }

    EncodedGlyphs<Glyphs::Utf8> glyphs;
    // Whether runs of bytes shown as themselves are copied as they are: all
    // of ASCII but the bytes of otherAscii is (0: none).
    bool runs = true;
    std::array<char, 2> otherAscii{};
    std::array<bool, 256> plainByte{};  // IsPlain of each byte, while runs are copied

    static constexpr std::size_t Run = 16;

    // How many of the Run bytes at p, from the first, are ASCII the set shows
    // as itself, or LF.
    std::size_t PlainRun(const unsigned char* p) const {
#if defined(__SSE2__)
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i plain = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(0x1F)),
                                      _mm_cmplt_epi8(v, _mm_set1_epi8(0x7F)));
        plain = _mm_or_si128(plain, _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
        plain = _mm_andnot_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(otherAscii[0])), plain);
        plain = _mm_andnot_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(otherAscii[1])), plain);
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(plain));
        return mask == 0xFFFF ? Run : static_cast<std::size_t>(std::countr_one(mask));
#else
        std::size_t k = 0;
        while (k < Run && IsPlain(p[k])) ++k;
        return k;
#endif
    }

    bool IsPlain(unsigned char b) const {
        if (b == '\n') return true;
        if (b < 0x20 || b >= 0x7F) return false;
        return b != static_cast<unsigned char>(otherAscii[0]) &&
               b != static_cast<unsigned char>(otherAscii[1]);
    }

    // The characters of bytes at the end of out, in out's own storage, which
    // a caller that clears it between blocks then reuses.
    void Append(std::string_view bytes, std::string& out) const {
        constexpr std::size_t Room = std::size(Glyphs::Utf8{}.unit);
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        const std::size_t n = bytes.size();
        std::size_t i = 0, used = out.size();
        out.resize(used + n + Room + Run);
        while (true) {
            char* const begin = out.data();
            char* o = begin + used;
            char* const end = begin + out.size();
            while (i < n) {
                if (runs && n - i >= Run && static_cast<std::size_t>(end - o) >= Run + Room) {
                    // The whole run is copied, then as much of it kept as is plain.
                    const std::size_t plain = PlainRun(p + i);
                    std::memcpy(o, p + i, Run);
                    o += plain;
                    i += plain;
                    if (plain == Run) continue;
                }
                // The characters up to the next plain byte, one by one as
                // WriteCharacters writes them: a graphic pair, or a byte.
                bool full = false;
                do {
                    if (static_cast<std::size_t>(end - o) < Room) {
                        full = true;
                        break;
                    }
                    const unsigned char b = p[i];
                    const Glyphs::Utf8* glyph = &glyphs.single[b];
                    std::size_t taken = 1;
                    if (b == glyph_encoding::GraphicPrefix && i + 1 < n &&
                        glyph_encoding::IsPairSecond(p[i + 1])) {
                        glyph = &glyphs.paired[p[i + 1] - glyph_encoding::PairOffset];
                        taken = 2;
                    }
                    std::memcpy(o, glyph->unit, sizeof glyph->unit);
                    o += glyph->units;
                    i += taken;
                } while (i < n && !plainByte[p[i]]);
                if (full) break;
            }
            used = static_cast<std::size_t>(o - begin);
            if (i >= n) break;
            out.resize(out.size() + (n - i) + (n - i) / 4 + Room + Run);
        }
        out.resize(used);
    }
};

Utf8ListingConversion::Utf8ListingConversion(CharacterSet set) : table_(new Table(set)) {}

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
