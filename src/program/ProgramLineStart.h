#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quillon {

// Where a line of a listing starts its program text, as the tokenizer reads
// it: blanks, the line number, one blank. None for a line that is no program
// line (no number at its start, a number above 65529).
struct ProgramLineStart {
    std::int32_t number = 0;
    std::size_t text = 0;  // where the text after the number starts
};
std::optional<ProgramLineStart> ProgramLineOf(std::string_view line);

}  // namespace quillon
