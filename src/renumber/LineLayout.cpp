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

std::string AddressedListing(std::string_view listing, ProgramKind kind,
                             const ProgramLayout& layout) {
    struct ListingLine {
        std::string_view text;
        std::optional<std::int32_t> number;
    };
    std::vector<ListingLine> lines;
    for (std::size_t begin = 0; begin < listing.size();) {
        const std::size_t lf = listing.find('\n', begin);
        const std::size_t stop = lf == std::string_view::npos ? listing.size() : lf + 1;
        const std::string_view line = listing.substr(begin, stop - begin);
        begin = stop;
        const std::optional<ProgramLineStart> start = ProgramLineOf(line);
        lines.push_back({line, start ? std::optional(start->number) : std::nullopt});
    }
    // Which listing line each line in memory is: the next one of its number
    // in a tokenized program's listing, which follows the program's order; in
    // an ASCII listing the last of its number, the one that stays when it is
    // loaded.
    std::vector<const LineInMemory*> shown(lines.size(), nullptr);
    if (kind == ProgramKind::Tokenized) {
        std::size_t next = 0;
        for (std::size_t i = 0; i < lines.size() && next < layout.lines.size(); ++i)
            if (lines[i].number == layout.lines[next].number) shown[i] = &layout.lines[next++];
    } else {
        std::vector<bool> seen(65536);
        for (std::size_t i = lines.size(); i-- > 0;) {
            if (!lines[i].number || seen[static_cast<std::size_t>(*lines[i].number)]) continue;
            seen[static_cast<std::size_t>(*lines[i].number)] = true;
            const auto found = std::lower_bound(
                layout.lines.begin(), layout.lines.end(), *lines[i].number,
                [](const LineInMemory& line, std::int32_t number) { return line.number < number; });
            if (found != layout.lines.end() && found->number == *lines[i].number)
                shown[i] = &*found;
        }
    }
    std::string out;
    out.reserve(listing.size() + 5 * lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += shown[i] != nullptr ? HexWord(shown[i]->address) + ' ' : std::string(5, ' ');
        out += lines[i].text;
    }
    return out;
}

}  // namespace quillon
