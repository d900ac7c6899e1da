#include "LineLayout.h"

#include <algorithm>
#include <optional>

#include "TokenizedLines.h"
#include "program/ProgramLineStart.h"
#include "shared/AsciiText.h"

namespace quillon {

namespace {

ProgramLayout LayoutOfTokenized(std::string_view program) {
    ProgramLayout layout;
    const TokenizedLines lines = ReadTokenizedLines(program);
    layout.problem = lines.why;
    const LineMemory memory(lines, program);
    for (std::size_t i = 0; i < lines.offsets.size(); ++i) {
        const std::size_t next = i + 1 < lines.offsets.size() ? lines.offsets[i + 1] : lines.end;
        layout.lines.push_back(
            {lines.numbers[i],
             static_cast<std::uint32_t>(memory.Address(lines.offsets[i]) & 0xFFFF),
             static_cast<std::uint32_t>(next - lines.offsets[i])});
    }
    return layout;
}

}  // namespace

ProgramLayout LayoutOfProgram(std::string_view program, ProgramKind kind,
                              const TokenizeOptions& options) {
    if (kind == ProgramKind::Tokenized) return LayoutOfTokenized(program);
    const TokenizeResult tokenized = TokenizeListing(program, options);
    if (!tokenized.Tokenized()) {
        ProgramLayout layout;
        layout.problem = tokenized.Message();
        return layout;
    }
    return LayoutOfTokenized(tokenized.program);
}

std::vector<const LineInMemory*> ListingLinesInMemory(std::string_view listing, ProgramKind kind,
                                                      const ProgramLayout& layout) {
    std::vector<std::optional<std::int32_t>> numbers;
    for (std::size_t begin = 0; begin < listing.size();) {
        const std::size_t lf = listing.find('\n', begin);
        const std::size_t stop = lf == std::string_view::npos ? listing.size() : lf + 1;
        const std::optional<ProgramLineStart> start =
            ProgramLineOf(listing.substr(begin, stop - begin));
        numbers.push_back(start ? std::optional(start->number) : std::nullopt);
        begin = stop;
    }
    std::vector<const LineInMemory*> shown(numbers.size(), nullptr);
    if (kind == ProgramKind::Tokenized) {
        std::size_t next = 0;
        for (std::size_t i = 0; i < numbers.size() && next < layout.lines.size(); ++i)
            if (numbers[i] == layout.lines[next].number) shown[i] = &layout.lines[next++];
        return shown;
    }
    std::vector<bool> seen(65536);
    for (std::size_t i = numbers.size(); i-- > 0;) {
        if (!numbers[i] || seen[static_cast<std::size_t>(*numbers[i])]) continue;
        seen[static_cast<std::size_t>(*numbers[i])] = true;
        const auto found = std::lower_bound(
            layout.lines.begin(), layout.lines.end(), *numbers[i],
            [](const LineInMemory& line, std::int32_t number) { return line.number < number; });
        if (found != layout.lines.end() && found->number == *numbers[i]) shown[i] = &*found;
    }
    return shown;
}

std::string LineInMemoryText(const LineInMemory& line) {
    return "line " + std::to_string(line.number) + " at " + ShortLineInMemoryText(line);
}

std::string ShortLineInMemoryText(const LineInMemory& line) {
    return "&H" + HexWord(line.address) + ", " + std::to_string(line.bytes) + " bytes";
}

std::string AddressedListing(std::string_view listing, ProgramKind kind,
                             const ProgramLayout& layout) {
    const std::vector<const LineInMemory*> shown = ListingLinesInMemory(listing, kind, layout);
    std::string out;
    out.reserve(listing.size() + 5 * shown.size());
    std::size_t begin = 0;
    for (const LineInMemory* line : shown) {
        const std::size_t lf = listing.find('\n', begin);
        const std::size_t stop = lf == std::string_view::npos ? listing.size() : lf + 1;
        out += line != nullptr ? HexWord(line->address) + ' ' : std::string(5, ' ');
        out += listing.substr(begin, stop - begin);
        begin = stop;
    }
    return out;
}

}  // namespace quillon
