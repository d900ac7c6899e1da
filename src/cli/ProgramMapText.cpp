#include "ProgramMapText.h"

#include <algorithm>
#include <map>
#include <set>

#include "images/Images.h"
#include "program/ProgramFindings.h"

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

std::string FindingsText(const ProgramMap& map, std::string_view file) {
    // A name that held a line break would break the one finding a line.
    const std::string shown = PrintableName(file);
    std::string text;
    for (const ProgramFinding& finding : FindingsOf(map))
        text += shown + ':' + std::to_string(finding.line) + ": " + finding.text + '\n';
    return text;
}

}  // namespace quillon
