#pragma once

#include "ListerModes.h"

namespace quillon {

// --extract DIR: every tokenized program and ASCII listing in each image,
// loaded as the listing loads it, written into DIR as -o writes it, under the
// member's own name with .ASC and never over a file; prints IMAGE::NAME, a
// TAB and the file written.
void RunExtract(ListerRun& run);

}  // namespace quillon
