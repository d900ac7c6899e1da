#pragma once

#include "ListerModes.h"

namespace quillon {

// The listing's outputs from the program map (ProgramMapText.h): --jumps,
// --variables, and --check, whose findings make the status 1.
void PrintJumps(const ListedProgram& program, ListerRun& run);
void PrintVariables(const ListedProgram& program, ListerRun& run);
void PrintFindings(const ListedProgram& program, ListerRun& run);

}  // namespace quillon
