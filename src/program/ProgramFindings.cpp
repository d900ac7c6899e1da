#include "ProgramFindings.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_set>

#include "shared/AsciiText.h"

namespace quillon {

namespace {

// The spellings of a variable that differ in more than their type mark, the
// first of each, in the order they first appear.
std::vector<const ProgramMap::Spelling*> DistinctNames(const ProgramMap::Variable& variable) {
    auto bare = [](const std::string& text) {
        std::string_view name = text;
        if (!name.empty() && crunched::IsTypeMark(static_cast<unsigned char>(name.back())))
            name.remove_suffix(1);
        return name;
    };
    std::vector<const ProgramMap::Spelling*> names;
    std::unordered_set<std::string_view> seen;
    for (const ProgramMap::Spelling& spelling : variable.spellings)
        if (seen.insert(bare(spelling.text)).second) names.push_back(&spelling);
    return names;
}

}  // namespace

std::string PointerText(std::uint16_t address) {
    std::string text = "&H";
    for (int shift = 12; shift >= 0; shift -= 4) text += HexDigits[(address >> shift) & 15];
    return text;
}

std::string NamesOfOneVariable(const ProgramMap::Variable& variable) {
    const std::vector<const ProgramMap::Spelling*> names = DistinctNames(variable);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i]->text;
    }
    return text;
}

std::string ListingNoteText(const ProgramMap::ListingNote& note) {
    using Kind = ProgramMap::ListingNote::Kind;
    switch (note.kind) {
        case Kind::Refused:
        case Kind::NoProgramLine: return note.text;
        case Kind::Repeated:
            if (note.other > 2)
                return "line " + std::to_string(note.line) + " comes " +
                       std::to_string(note.other) + " times, the last at file line " +
                       std::to_string(note.fileLine) + "; MSX-BASIC keeps the last one";
            return "line " + std::to_string(note.line) + " comes again at file line " +
                   std::to_string(note.fileLine) + "; MSX-BASIC keeps the later one";
        case Kind::OutOfOrder:
            return "line " + std::to_string(note.line) + " comes after line " +
                   std::to_string(note.other) +
                   " in the file; MSX-BASIC keeps its lines in number order";
    }
    return note.text;
}

namespace {

// The names that are one variable, each on the line where its second name
// first appears, in the order of the lines.
std::vector<ProgramFinding> OneVariableFindings(const ProgramMap& map) {
    std::vector<ProgramFinding> findings;
    for (const ProgramMap::Variable& variable : map.Variables()) {
        const std::vector<const ProgramMap::Spelling*> names = DistinctNames(variable);
        if (names.size() < 2) continue;
        ProgramFinding finding;
        finding.kind = ProgramFinding::Kind::OneVariable;
        finding.line = names[1]->firstLine;
        finding.lineIndex = names[1]->firstLineIndex;
        finding.names = NamesOfOneVariable(variable);
        finding.variable = map.NameText(variable.name);
        finding.text = finding.names + " are one variable to MSX-BASIC: " + finding.variable;
        findings.push_back(std::move(finding));
    }
    std::stable_sort(
        findings.begin(), findings.end(),
        [](const ProgramFinding& a, const ProgramFinding& b) { return a.lineIndex < b.lineIndex; });
    return findings;
}

// The findings of one line's jumps to no line, once for each target. The
// findings are made one at a time and kept nowhere: a long program may hold
// millions of jumps to lines it lacks.
class MissingLines {
  public:
    void Take(const ProgramMap& map, std::int32_t number, std::uint32_t index,
              std::span<const ProgramMap::Jump> jumps,
              const std::function<void(const ProgramFinding&)>& take) {
        told_.clear();
        for (const ProgramMap::Jump& jump : jumps) {
            if (jump.kind != JumpKind::Jump) continue;
            if (jump.target >= 0 && map.HasLine(jump.target)) continue;
            const std::int32_t key = jump.target >= 0 ? jump.target : -1 - jump.address;
            if (std::find(told_.begin(), told_.end(), key) != told_.end()) continue;
            told_.push_back(key);
            finding_.line = number;
            finding_.lineIndex = index;
            finding_.target = jump.target;
            finding_.address = jump.address;
            finding_.text =
                jump.target >= 0
                    ? "jump to line " + std::to_string(jump.target) + ", which does not exist"
                    : "jump to " + PointerText(jump.address) + ", where no line starts";
            take(finding_);
        }
    }

  private:
    std::vector<std::int32_t> told_;  // the targets told for the line
    ProgramFinding finding_;
};

// Hands out the findings made before the lines are gone through, as each
// line's place comes.
class FindingsUpTo {
  public:
    explicit FindingsUpTo(std::vector<ProgramFinding> findings) : findings_(std::move(findings)) {}
    void Take(std::size_t index, const std::function<void(const ProgramFinding&)>& take) {
        for (; next_ < findings_.size() && findings_[next_].lineIndex <= index; ++next_)
            take(findings_[next_]);
    }
    void Rest(const std::function<void(const ProgramFinding&)>& take) {
        for (; next_ < findings_.size(); ++next_) take(findings_[next_]);
    }

  private:
    std::vector<ProgramFinding> findings_;
    std::size_t next_ = 0;
};

}  // namespace

void ForEachFinding(const ProgramMap& map, const std::function<void(const ProgramFinding&)>& take) {
    const std::vector<ProgramMap::Line>& lines = map.Lines();
    // A listing's lines are in number order: a note's line, or the one after
    // the line it names where the program holds none, is found by its number.
    std::vector<ProgramFinding> listingNotes;
    for (const ProgramMap::ListingNote& note : map.ListingNotes()) {
        ProgramFinding finding;
        finding.kind = ProgramFinding::Kind::ListingLine;
        finding.line = note.line;
        finding.fileLine = note.fileLine;
        finding.unread = note.Unread();
        finding.lineIndex = static_cast<std::uint32_t>(
            std::lower_bound(lines.begin(), lines.end(), note.line,
                             [](const ProgramMap::Line& line, std::int32_t number) {
                                 return line.number < number;
                             }) -
            lines.begin());
        finding.text = ListingNoteText(note);
        listingNotes.push_back(std::move(finding));
    }
    // Line by line: the notes on it, its jumps to no line, its variables.
    FindingsUpTo notes(std::move(listingNotes));
    FindingsUpTo variables(OneVariableFindings(map));
    MissingLines missing;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        notes.Take(index, take);
        missing.Take(map, lines[index].number, static_cast<std::uint32_t>(index),
                     map.JumpsOf(index), take);
        variables.Take(index, take);
    }
    notes.Rest(take);
    variables.Rest(take);
}

void ForEachFindingOfTokenizedProgram(const ByteSource& source,
                                      const std::function<void(const ProgramFinding&)>& take) {
    std::optional<FindingsUpTo> variables;
    MissingLines missing;
    const ProgramMap map = MapTokenizedProgramInTurn(
        source, [&](const ProgramMap& summary, std::int32_t number, std::uint32_t index,
                    std::span<const ProgramMap::Jump> jumps) {
            if (!variables) variables.emplace(OneVariableFindings(summary));
            missing.Take(summary, number, index, jumps, take);
            variables->Take(index, take);
        });
    if (!variables) variables.emplace(OneVariableFindings(map));
    variables->Rest(take);
}

std::vector<ProgramFinding> FindingsOf(const ProgramMap& map) {
    std::vector<ProgramFinding> findings;
    ForEachFinding(map, [&](const ProgramFinding& finding) { findings.push_back(finding); });
    return findings;
}

}  // namespace quillon
