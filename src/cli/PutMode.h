#pragma once

#include "ListerModes.h"

namespace quillon {

// --put IMAGE FILE...: each FILE (or IMAGE::NAME) copied into the disk or
// cassette IMAGE as it is, under its own name in upper case (on a cassette,
// the name before its extension), replacing a member of that name; a
// missing IMAGE is made by its name, a disk of --disk's size. A name that
// the image cannot hold is refused, naming it, and the rest goes on.
void RunPut(ListerRun& run);

}  // namespace quillon
