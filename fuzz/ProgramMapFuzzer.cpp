// Feeds arbitrary bytes to the program map, as a tokenized program and as an
// ASCII listing. Whatever they hold, the map holds together: a tokenized one
// has the lines the decoder counts, every jump comes from one of the map's
// lines and is among the lines that jump to its target, and every variable's
// lines are lines of the map, in order, each once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "program/ProgramFindings.h"
#include "program/ProgramMap.h"
#include "support/LoadSession.h"

using namespace quillon;

namespace {

void CheckMap(const ProgramMap& map) {
    std::set<std::int32_t> numbers;
    for (const ProgramMap::Line& line : map.Lines()) {
        FUZZ_CHECK(map.HasLine(line.number), "every line is known to exist");
        numbers.insert(line.number);
    }
    std::size_t jumps = 0;
    for (std::size_t i = 0; i < map.Lines().size(); ++i) {
        for (const ProgramMap::Jump& jump : map.JumpsOf(i)) {
            FUZZ_CHECK(jump.from == map.Lines()[i].number, "a jump comes from its own line");
            if (jump.target < 0) {
                FUZZ_CHECK(jump.pointer, "only a line pointer may name no line");
                continue;
            }
            const auto from = map.JumpsTo(jump.target);
            FUZZ_CHECK(std::binary_search(from.begin(), from.end(), jump.from),
                       "a jump is among those to its target");
        }
        jumps += map.JumpsOf(i).size();
    }
    FUZZ_CHECK(jumps == map.Jumps().size(), "the lines hold every jump");
    for (const std::int32_t target : map.Targets()) {
        const auto from = map.JumpsTo(target);
        FUZZ_CHECK(!from.empty(), "a target is jumped to");
        FUZZ_CHECK(
            std::adjacent_find(from.begin(), from.end(), std::greater_equal<>()) == from.end(),
            "the lines that jump to a target rise");
    }
    for (const ProgramMap::Variable& variable : map.Variables()) {
        FUZZ_CHECK(variable.name.type != VariableType::Unmarked, "every variable has its type");
        FUZZ_CHECK(!variable.lines.empty() && !variable.spellings.empty(),
                   "a variable is used and spelled");
        FUZZ_CHECK(std::adjacent_find(variable.lines.begin(), variable.lines.end(),
                                      std::greater_equal<>()) == variable.lines.end(),
                   "its lines rise");
        for (const std::int32_t line : variable.lines)
            FUZZ_CHECK(numbers.count(line) == 1, "a variable is used on lines of the program");
        for (const ProgramMap::Spelling& spelling : variable.spellings)
            FUZZ_CHECK(!spelling.text.empty() && spelling.text[0] == variable.name.first,
                       "a spelling starts with the variable's letter");
        FUZZ_CHECK(map.Find(variable.name) == &variable, "a variable is found by its name");
    }
    for (const ProgramFinding& finding : FindingsOf(map)) {
        // A listing's line that MSX-BASIC does not keep is placed before the
        // next line it keeps.
        if (finding.kind == ProgramFinding::Kind::ListingLine && !map.HasLine(finding.line)) {
            FUZZ_CHECK(finding.lineIndex <= map.Lines().size(), "a finding is placed in the lines");
            continue;
        }
        FUZZ_CHECK(finding.lineIndex < map.Lines().size(), "a finding is on a line");
        FUZZ_CHECK(map.Lines()[finding.lineIndex].number == finding.line, "and names it");
    }
    FUZZ_CHECK(std::is_sorted(map.ListingNotes().begin(), map.ListingNotes().end(),
                              [](const auto& a, const auto& b) { return a.line < b.line; }),
               "the listing notes are in the order of the lines");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ProgramMap tokenized = MapTokenizedProgram(bytes);
    CheckMap(tokenized);
    // --check reads a tokenized program twice instead of keeping its map:
    // the same findings.
    std::string fromMap;
    for (const ProgramFinding& finding : FindingsOf(tokenized))
        fromMap += std::to_string(finding.line) + ":" + finding.text + "\n";
    std::string inTurn;
    ForEachFindingOfTokenizedProgram(ByteSource::Memory(bytes), [&](const ProgramFinding& finding) {
        inTurn += std::to_string(finding.line) + ":" + finding.text + "\n";
    });
    FUZZ_CHECK(inTurn == fromMap, "a program read twice has the findings of its map");
    test::Session s;
    s.crossReference = false;
    const LoadResult loaded = s.Tokenized(bytes);
    if (loaded.Loaded() || loaded.status == LoadStatus::Corrupted)
        FUZZ_CHECK(static_cast<std::int64_t>(tokenized.Lines().size()) == s.state.CurrentFile.rowc,
                   "the map has the lines the decoder counts");
    CheckMap(MapAsciiListing(bytes));
    return 0;
}
