#include "ProgramLineStart.h"

#include "keywords/ProgramCodes.h"

namespace quillon {

std::optional<ProgramLineStart> ProgramLineOf(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    if (at == line.size() || line[at] < '0' || line[at] > '9') return std::nullopt;
    std::uint32_t number = 0;
    for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at)
        if (number <= codes::HighestLineNumber)
            number = number * 10 + static_cast<std::uint32_t>(line[at] - '0');
    if (number > codes::HighestLineNumber) return std::nullopt;
    if (at < line.size() && line[at] == ' ') ++at;
    return ProgramLineStart{static_cast<std::int32_t>(number), at};
}

}  // namespace quillon
