#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace quillon {

// Where the lines of a tokenized program stood in MSX-BASIC's memory, so that
// a line pointer (token 0x0D, an address) can be named by its line number.
// The lines lie in memory one after the other as in the file; only the base
// differs, and the first link word, the address of the second line, gives it.
// A pointer is 16 bits, so only the lines in those 64 KB of memory can be
// named: a table of one entry per address holds them, whatever the size of
// the file.
class LineAddresses {
  public:
    // Lines in file order, each by the file offset of its link word.
    void Add(std::int64_t fileOffset, int lineNumber);
    // The first link word and the file offset of the record it points at.
    void SetSecondLine(int firstLink, std::int64_t fileOffset);

    // Whether no line at fileOffset or further on can be named: offsets grow
    // in file order, and past the 64 KB a pointer reaches no line is kept.
    bool Beyond(std::int64_t fileOffset) const {
        return !numbers_.empty() && fileOffset + base_ - 1 >= Addresses;
    }

    // The number of the line whose link word follows the byte at pointer:
    // MSX-BASIC points at the byte just before a line. Empty when no line
    // starts there.
    std::optional<int> LineAt(int pointer) const;

  private:
    static constexpr int Addresses = 0x10000;
    static constexpr std::int32_t None = -1;
    struct Line {
        std::int64_t fileOffset;
        int number;
    };
    void Place(const Line& line);

    // Lines added before the base is known (the first), at base 0 meanwhile.
    std::vector<Line> early_;
    // By pointer: the line number, or None; empty until the base is known.
    std::vector<std::int32_t> numbers_;
    std::int64_t base_ = 0;  // memory address minus file offset
};

}  // namespace quillon
