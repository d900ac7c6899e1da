#pragma once

#include "ListerModes.h"

namespace quillon {

// --ls: the members of each image, one a line: its name, a TAB, its kind, a
// TAB, its size. With several images each name is given whole, IMAGE::NAME,
// as grep names the file of each match.
void RunMemberList(ListerRun& run);

}  // namespace quillon
