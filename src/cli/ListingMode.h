#pragma once

#include "ListerModes.h"

namespace quillon {

// The listing of each FILE or IMAGE::NAME, in the order given, with the
// output chosen: the listing itself (on standard output, or into -o OUT),
// the cross-reference or the counts.
void RunListing(ListerRun& run);

void PrintListing(const ListedProgram& program, ListerRun& run);
// One keyword a line, a TAB, the lines that use it.
void PrintCrossReference(const ListedProgram& program, ListerRun& run);
// bytes=N and lines=N.
void PrintCounts(const ListedProgram& program, ListerRun& run);

}  // namespace quillon
