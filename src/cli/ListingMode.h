#pragma once

#include "ListerModes.h"

namespace quillon {

// The listing of each FILE or IMAGE::NAME, in the order given, with the
// output chosen: the listing itself (on standard output, or into -o OUT),
// the cross-reference or the counts. The listing is written as it is
// decoded; an output of the program map keeps it whole.
void RunListing(ListerRun& run);

// One keyword a line, a TAB, the lines that use it.
void PrintCrossReference(const ListedProgram& program, ListerRun& run);
// bytes=N and lines=N.
void PrintCounts(const ListedProgram& program, ListerRun& run);

}  // namespace quillon
