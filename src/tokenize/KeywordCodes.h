#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quillon {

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
    // one) belong to the line.
    Match At(const unsigned char* text, std::size_t available) const {
        const Bucket& bucket = buckets_[Upper(text[0])];
        if (bucket.count == 0) return {};
        // Names have at most 7 characters: eight bytes of text, upper case,
        // compared under each name's mask. Past the line the window holds 0,
        // which no name has.
        std::uint64_t window = 0;
        const std::size_t n = available < 8 ? available : 8;
        for (std::size_t i = 0; i < n; ++i)
            window |= static_cast<std::uint64_t>(Upper(text[i])) << (8 * i);
        for (std::size_t i = bucket.start; i < bucket.start + bucket.count; ++i) {
            const Candidate& c = candidates_[i];
            if ((window & c.mask) == c.spelling) return c.match;
        }
        return {};
    }

    static const KeywordCodes& Table();

  private:
    KeywordCodes();

    static std::uint8_t Upper(std::uint8_t c) {
        return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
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
    std::array<Bucket, 256> buckets_{};
};

}  // namespace quillon
