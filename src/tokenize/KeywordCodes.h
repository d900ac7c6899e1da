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
    struct Match {
        std::uint8_t length = 0;  // characters of text taken; 0: no keyword
        std::uint8_t codeLength = 0;
        std::array<std::uint8_t, 2> code{};  // one byte, or 0xFF and the function's code
    };

    // The keyword at the start of text, of which available bytes (at least
    // one) belong to the line; when padded, the text can be read 8 bytes on.
    Match At(const unsigned char* text, std::size_t available, bool padded) const {
        const std::array<Bucket, 256>& row = buckets_[LetterRow[text[0]]];
        const Bucket bucket = row[available > 1 ? text[1] : 0];
        if (bucket.count == 0) return {};
        // Names have at most 7 characters: eight bytes of text, upper case,
        // compared under each name's mask. Past the line the window holds 0,
        // which no name has.
        std::uint64_t window = 0;
        const std::size_t inLine = available < 8 ? available : 8;
        if (padded)
            std::memcpy(&window, text, 8);
        else
            std::memcpy(&window, text, inLine);
        window = UpperCase(window & LineBytes[inLine]);
        const Candidate* c = candidates_.data() + bucket.start;
        for (const Candidate* const last = c + bucket.count; c < last; ++c)
            if ((window & c->mask) == c->spelling) return c->match;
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

    // The row of buckets_ for a first character: its letter, or 26, a row
    // of empty buckets, for the others.
    static constexpr std::array<std::uint8_t, 256> LetterRow = [] {
        std::array<std::uint8_t, 256> rows{};
        for (int c = 0; c < 256; ++c) rows[static_cast<std::size_t>(c)] = 26;
        for (std::size_t letter = 0; letter < 26; ++letter)
            rows['A' + letter] = rows['a' + letter] = static_cast<std::uint8_t>(letter);
        return rows;
    }();

    // Upper for eight bytes at once (the little-endian order of the window
    // does not matter): a byte is a-z when its low seven bits reach 'a' but
    // not past 'z' and its eighth is clear.
    static std::uint64_t UpperCase(std::uint64_t bytes) {
        constexpr std::uint64_t Ones = 0x0101010101010101;
        constexpr std::uint64_t High = 0x80 * Ones;
        const std::uint64_t low = bytes & ~High;
        const std::uint64_t fromA = low + (0x80 - 'a') * Ones;
        const std::uint64_t pastZ = low + (0x80 - 'z' - 1) * Ones;
        const std::uint64_t lower = fromA & ~pastZ & ~bytes & High;
        return bytes - (lower >> 2);
    }

    struct Candidate {
        std::uint64_t spelling;  // the name's characters, first in the lowest byte
        std::uint64_t mask;      // ones under them
        Match match;
    };
    struct Bucket {
        std::uint16_t start = 0;
        std::uint16_t count = 0;
    };
    std::array<Candidate, 192> candidates_{};
    // By the first letter (A to Z, then a row for the rest) and the second
    // character of the names, in either case.
    std::array<std::array<Bucket, 256>, 27> buckets_{};
};

}  // namespace quillon
