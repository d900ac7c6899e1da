#pragma once

#include <string>

#include "ListerModes.h"
#include "images/MemberKind.h"

namespace quillon {

// What the modes that read programs (the listing, --tokenize) refuse before
// any output: a file that is an image, which is told how its members are
// reached (status 2), and an output file that is one of the inputs, which
// would be destroyed as `cp X X` would (status 1). False when refused.
bool CheckProgramArguments(ListerRun& run);

// "X is a disk image: list its members with --ls X, or give one as X::NAME".
void TellImageGiven(ListerRun& run, const std::string& arg, MemberKind kind);

}  // namespace quillon
