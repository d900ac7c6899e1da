#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quillon {

// The window of text is read with memcpy and compared with names whose first
// character is the lowest byte.
static_assert(std::endian::native == std::endian::little);

// The keywords that MSX-BASIC's line cruncher replaces by their codes, found
// by their spelling in any letter case.
//
// The ROM keeps its keyword table by first letter and takes, at a letter, the
// first entry of that letter's block that the text starts with. Wherever one
// keyword begins another (ERR and ERROR, INP and INPUT, LOC and LOCATE, DEF
// and the DEFxxx), the ROM lists the longer one first, so trying the names of
// a letter longest first takes the same keyword.
class KeywordCodes {
  public:
    // Four bytes, which a call returns in one register.
    struct alignas(4) Match {
        std::uint8_t length = 0;  // characters of text taken; 0: no keyword
        // One byte, or 0xFF and the function's code (0xFF is no keyword's).
        std::array<std::uint8_t, 2> code{};
    };

    // The keyword at the start of text, a letter, of which available bytes
    // (at least one) belong to the line; when padded, the text can be read 8
    // bytes on.
    Match At(const unsigned char* text, std::size_t available, bool padded) const {
        // The letter's row by its low five bits, 1 for A and a: one load less
        // on the way from a letter to the next step.
        const std::array<Bucket, 256>& row = buckets_[(text[0] & 0x1F) - 1U];
        const Bucket bucket = row[available > 1 ? text[1] : 0];
        if (bucket.count == 0) return {};
        // Names have at most 7 characters: eight bytes of text compared under
        // each name's mask, its letters in either case (see Candidate). Past
        // the line the window holds 0, which no name has.
        std::uint64_t window = 0;
        const std::size_t inLine = available < 8 ? available : 8;
        if (padded)
            std::memcpy(&window, text, 8);
        else
            std::memcpy(&window, text, inLine);
        window &= LineBytes[inLine];
        const Candidate* c = candidates_.data() + bucket.start;
        for (const Candidate* const last = c + bucket.count; c < last; ++c)
            if (((window | c->fold) & c->mask) == c->spelling) return c->match;
        return {};
    }

    // The table made of the keyword vocabulary; Table() is the one the
    // cruncher uses, made once.
    KeywordCodes();
    static const KeywordCodes& Table() {
        static const KeywordCodes table;
        return table;
    }

  private:
    // Ones under the first n bytes of a window, the lowest.
    static constexpr std::array<std::uint64_t, 9> LineBytes = [] {
        std::array<std::uint64_t, 9> masks{};
        for (std::size_t n = 1; n <= 8; ++n) masks[n] = masks[n - 1] << 8 | 0xFF;
        return masks;
    }();

    // A byte with 0x20 set is a lower-case letter exactly when the byte is a
    // letter in either case: the text's bytes under a name's letters, 0x20
    // set, are compared with the letters in lower case; its other characters
    // ($, the parenthesis of TAB(, the blank of GO TO) as they are.
    struct Candidate {
        std::uint64_t spelling;  // the name's characters, first in the lowest byte
        std::uint64_t mask;      // ones under them
        std::uint64_t fold;      // 0x20 under its letters
        Match match;
    };
    struct Bucket {
        std::uint16_t start = 0;
        std::uint16_t count = 0;
    };
    std::array<Candidate, 192> candidates_{};
    // By the first letter (A to Z) and the second character of the names,
    // in either case.
    std::array<std::array<Bucket, 256>, 26> buckets_{};
};

}  // namespace quillon
