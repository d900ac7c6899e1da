#include "TokenizedLines.h"

#include <algorithm>

#include "LineReferences.h"
#include "shared/ProgramKind.h"

namespace quillon {

TokenizedLines ReadTokenizedLines(std::string_view program) {
    TokenizedLines lines;
    if (!StartsAsTokenized(program)) {
        lines.fault = RenumberRefusal::NotAProgram;
        lines.why = "File is not an MSX-BASIC file";
        return lines;
    }
    std::string padded(program);
    padded.append(CrunchedLinePadding, '\0');
    const auto* const bytes = reinterpret_cast<const unsigned char*>(padded.data());
    LineReferences references;
    std::size_t at = 1;
    // A file that ends where a link would start ends the program as the
    // zero link does: the decoder lists it so.
    while (at + 2 <= program.size() && WordAt(padded, at) != 0) {
        const auto number = static_cast<std::int32_t>(WordAt(padded, at + 2));
        const unsigned char* const next = references.Read(bytes + at + 4);
        if (next == nullptr || static_cast<std::size_t>(next - bytes) > program.size()) {
            lines.fault = RenumberRefusal::Damaged;
            lines.why = next == nullptr
                            ? "File is corrupted or contains invalid data (line " +
                                  std::to_string(number) + ")"
                            : "the program is cut short in line " + std::to_string(number);
            break;
        }
        for (const LineNumberRef& ref : references.Found())
            lines.references.push_back(
                {at + 4 + ref.at, lines.numbers.size(), ref.value, ref.pointer});
        lines.offsets.push_back(at);
        lines.numbers.push_back(number);
        at = static_cast<std::size_t>(next - bytes);
    }
    lines.end = at;
    return lines;
}

LineMemory::LineMemory(const TokenizedLines& lines, std::string_view program)
    : offsets_(lines.offsets) {
    if (offsets_.empty()) return;
    const std::size_t second = offsets_.size() > 1 ? offsets_[1] : lines.end;
    base_ =
        static_cast<std::int64_t>(WordAt(program, offsets_[0])) - static_cast<std::int64_t>(second);
}

std::optional<std::size_t> LineMemory::LineAt(std::uint16_t pointer) const {
    const std::int64_t offset = pointer + 1 - base_;
    const auto found = std::lower_bound(
        offsets_.begin(), offsets_.end(), offset,
        [](std::size_t a, std::int64_t b) { return static_cast<std::int64_t>(a) < b; });
    if (found == offsets_.end() || static_cast<std::int64_t>(*found) != offset) return std::nullopt;
    return static_cast<std::size_t>(found - offsets_.begin());
}

}  // namespace quillon
