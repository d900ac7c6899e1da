#pragma once

#include "ListerModes.h"

namespace quillon {

// --rm IMAGE::NAME...: each member taken out of its disk or cassette image,
// the rest of the image as it was.
void RunRemove(ListerRun& run);

}  // namespace quillon
