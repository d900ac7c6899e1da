#pragma once

#include "listing/LoadProgress.h"
#include "listing/LoadStatus.h"
#include "listing/ProgramState.h"
#include "shared/BufferedFile.h"

namespace quillon {

// Reads the ASCII listing in file, just opened, into the listing area
// unchanged, line by line, finds the keywords of every line (when
// crossReference) and counts the lines in CurrentFile.rowc. A line that is
// just the end-of-file mark 26 is no line, and neither is the padding at the
// end: a line of only marks with nothing but marks, zeros and line ends after
// it. LoadProgram calls it.
LoadStatus LoadAsciiListing(ProgramState& state, BufferedFile& file, bool crossReference = true,
                            LoadProgress* progress = nullptr);

}  // namespace quillon
