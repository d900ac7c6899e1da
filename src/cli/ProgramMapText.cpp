#include "ProgramMapText.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "images/Images.h"
#include "program/ProgramFindings.h"
#include "shared/FindingLine.h"

namespace quillon {

namespace {

template <typename Numbers>
std::string Joined(const Numbers& numbers) {
    std::string text;
    for (const auto number : numbers) {
        if (!text.empty()) text += ',';
        text += std::to_string(number);
    }
    return text;
}

// "FILE:20: TEXT", or "FILE: file line 7: TEXT" for a line with no number,
// in the one form of a finding that the tokenizer's messages take too.
std::string PlacedFinding(std::string_view file, std::int32_t line, std::int64_t fileLine,
                          std::string_view text) {
    return FindingLine(file, {line, line < 0 ? fileLine : 0}, text);
}

}  // namespace

std::string JumpsText(const ProgramMap& map) {
    std::string text;
    for (const std::int32_t target : map.Targets()) {
        text += std::to_string(target) + '\t' + Joined(map.JumpsTo(target));
        if (!map.HasLine(target)) text += "\tmissing";
        text += '\n';
    }
    std::map<std::uint16_t, std::set<std::int32_t>> nowhere;
    for (const ProgramMap::Jump& jump : map.Jumps())
        if (jump.target < 0) nowhere[jump.address].insert(jump.from);
    for (const auto& [address, from] : nowhere)
        text += PointerText(address) + '\t' + Joined(from) + "\tmissing\n";
    return text;
}

std::string VariablesText(const ProgramMap& map) {
    std::string text;
    for (const ProgramMap::Variable& variable : map.Variables()) {
        text += map.NameText(variable.name) + '\t';
        for (std::size_t i = 0; i < variable.spellings.size(); ++i) {
            if (i > 0) text += ',';
            text += variable.spellings[i].text;
        }
        text += '\t' + Joined(variable.lines) + '\n';
    }
    return text;
}

namespace {

// The findings that each hands out, one a line.
std::string FindingLines(
    std::string_view file,
    const std::function<void(const std::function<void(const ProgramFinding&)>&)>& each) {
    // A name that held a line break would break the one finding a line.
    const std::string shown = PrintableName(file);
    std::string text;
    each([&](const ProgramFinding& finding) {
        text += PlacedFinding(shown, finding.line, finding.fileLine, finding.text);
        text += '\n';
    });
    return text;
}

}  // namespace

std::string FindingsText(const ProgramMap& map, std::string_view file) {
    return FindingLines(file, [&](const auto& take) { ForEachFinding(map, take); });
}

std::string TokenizedFindingsText(const ByteSource& source, std::string_view file) {
    return FindingLines(file,
                        [&](const auto& take) { ForEachFindingOfTokenizedProgram(source, take); });
}

std::vector<std::string> UnreadLinesText(const ProgramMap& map, std::string_view file) {
    std::vector<std::string> told;
    for (const ProgramMap::ListingNote& note : map.ListingNotes())
        if (note.Unread())
            told.push_back(
                PlacedFinding(file, note.line, note.fileLine, "not read as written: " + note.text));
    return told;
}

}  // namespace quillon
