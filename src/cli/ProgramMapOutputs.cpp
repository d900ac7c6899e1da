#include "ProgramMapOutputs.h"

#include "ProgramMapText.h"

namespace quillon {

namespace {

// A tokenized program is mapped from its bytes, a listing from its lines.
ProgramMap MapOf(const ListedProgram& program) {
    return program.kind == ProgramKind::Tokenized ? MapTokenizedProgram(program.source)
                                                  : MapAsciiListing(program.loaded.listing);
}

// What could not be read is told on standard error, and fails the run.
void TellUnread(const ProgramMap& map, const ListedProgram& program, ListerRun& run) {
    for (const std::string& line : UnreadLinesText(map, program.name)) run.report.FailLine(line);
}

}  // namespace

void PrintJumps(const ListedProgram& program, ListerRun& run) {
    const ProgramMap map = MapOf(program);
    run.out.Write(JumpsText(map));
    TellUnread(map, program, run);
}

void PrintVariables(const ListedProgram& program, ListerRun& run) {
    const ProgramMap map = MapOf(program);
    run.out.Write(VariablesText(map));
    TellUnread(map, program, run);
}

void PrintFindings(const ListedProgram& program, ListerRun& run) {
    // A tokenized program's findings come from its bytes read twice, in
    // memory that does not grow with its length.
    const std::string found = program.kind == ProgramKind::Tokenized
                                  ? TokenizedFindingsText(program.source, program.name)
                                  : FindingsText(MapOf(program), program.name);
    if (found.empty()) return;
    run.out.Write(found);
    run.report.AtLeast(1);
}

}  // namespace quillon
