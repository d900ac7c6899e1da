#include "ProgramMapOutputs.h"

#include "ProgramMapText.h"

namespace quillon {

namespace {

// A tokenized program is mapped from its bytes, a listing from its lines.
ProgramMap MapOf(const ListedProgram& program) {
    return program.kind == ProgramKind::Tokenized ? MapTokenizedProgram(program.source)
                                                  : MapAsciiListing(program.loaded.listing);
}

}  // namespace

void PrintJumps(const ListedProgram& program, ListerRun& run) {
    run.out.Write(JumpsText(MapOf(program)));
}

void PrintVariables(const ListedProgram& program, ListerRun& run) {
    run.out.Write(VariablesText(MapOf(program)));
}

void PrintFindings(const ListedProgram& program, ListerRun& run) {
    const std::string found = FindingsText(MapOf(program), program.name);
    if (found.empty()) return;
    run.out.Write(found);
    run.report.AtLeast(1);
}

}  // namespace quillon
