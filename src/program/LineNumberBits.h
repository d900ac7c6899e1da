#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillon {

// A set of line numbers as a bit for each number a word holds (0 to 65535):
// for sets that would be long as lists, a program's lines that wrap round.
// Its words are made at the first number added, and kept once made.
class LineNumberBits {
  public:
    bool Made() const { return !words_.empty(); }

    void Add(std::int32_t number) {
        if (words_.empty()) words_.resize(Words);
        words_[static_cast<std::size_t>(number) / 64] |= std::uint64_t{1} << (number % 64);
    }

    // The numbers held, in order, after those into holds.
    void AppendTo(std::vector<std::int32_t>& into) const {
        for (std::size_t word = 0; word < words_.size(); ++word)
            for (std::uint64_t w = words_[word]; w != 0; w &= w - 1)
                into.push_back(static_cast<std::int32_t>(word * 64) + std::countr_zero(w));
    }

    // The same, the set left empty for the next.
    void MoveTo(std::vector<std::int32_t>& into) {
        AppendTo(into);
        for (std::uint64_t& word : words_) word = 0;
    }

  private:
    static constexpr std::size_t Words = 65536 / 64;
    std::vector<std::uint64_t> words_;
};

}  // namespace quillon
