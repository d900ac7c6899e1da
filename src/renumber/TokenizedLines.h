#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RenumberPlan.h"

namespace quillon {

// A word of a tokenized program, low byte first.
inline std::uint32_t WordAt(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// A line reference, where it stands in a tokenized program.
struct StoredReference {
    std::size_t at = 0;    // its code's offset in the file
    std::size_t line = 0;  // the index of the line that holds it
    std::uint16_t value = 0;
    bool pointer = false;
};

// The lines of a tokenized program: 0xFF, then link, number, crunched text
// and 0 each, up to the zero link or the end of the file.
struct TokenizedLines {
    std::vector<std::size_t> offsets;  // of each line's link
    std::vector<std::int32_t> numbers;
    std::vector<StoredReference> references;  // as RENUM finds them, in order
    std::size_t end = 0;                      // where the zero link stands, or would stand
    // A program cut short in a line, or with invalid data, holds the lines
    // before it; one that is none holds no line.
    RenumberRefusal fault = RenumberRefusal::None;
    std::string why;
};

TokenizedLines ReadTokenizedLines(std::string_view program);

// The memory address of each line, from the first link, which holds the
// second line's address (or the zero link's, in a program of one line): the
// lines lie in memory one after the other as in the file.
class LineMemory {
  public:
    LineMemory(const TokenizedLines& lines, std::string_view program);
    std::int64_t Address(std::size_t offset) const {
        return base_ + static_cast<std::int64_t>(offset);
    }
    // The index of the line a pointer names: MSX-BASIC points at the byte
    // before a line.
    std::optional<std::size_t> LineAt(std::uint16_t pointer) const;

  private:
    const std::vector<std::size_t>& offsets_;
    std::int64_t base_ = 0;  // memory address minus file offset
};

}  // namespace quillon
