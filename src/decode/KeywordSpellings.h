#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "keywords/KeywordModel.h"

namespace quillon {

// The names of both tables in 16-byte slots, so that a name is copied with
// one fixed-size move; longer names are written as text.
struct KeywordSpellings {
    struct Spelling {
        char text[16];
        std::uint8_t length;
        bool fits;
    };
    std::array<Spelling, 128> keywords;
    std::array<Spelling, 128> functions;

    explicit KeywordSpellings(const KeywordModel& model) {
        Fill(model.KeywordTokens, keywords);
        Fill(model.FunctionTokens, functions);
    }

  private:
    static void Fill(const std::array<TToken, 128>& table, std::array<Spelling, 128>& out) {
        for (std::size_t i = 0; i < 128; ++i) {
            const std::string& name = table[i].name;
            Spelling& spelling = out[i];
            spelling = {};
            spelling.fits = name.size() <= sizeof spelling.text;
            spelling.length = static_cast<std::uint8_t>(spelling.fits ? name.size() : 0);
            if (spelling.fits) std::memcpy(spelling.text, name.data(), name.size());
        }
    }
};

}  // namespace quillon
