#pragma once

#include "ListerModes.h"

namespace quillon {

// --addresses [--base ADDR] FILE...: the listing of each FILE with each
// line's address in MSX-BASIC's memory in front ("8001 10 PRINT"), a
// tokenized program's as it was saved, an ASCII listing's as its tokenized
// form would lie from ADDR (0x8001 unless given). --msx and --charset show
// the listing as they do without it.
void RunAddresses(ListerRun& run);

}  // namespace quillon
