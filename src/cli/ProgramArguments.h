#pragma once

#include <string>

#include "ListerModes.h"
#include "images/MemberKind.h"
#include "input/InputResolver.h"

namespace quillon {

// What the modes that read programs (the listing, --tokenize) refuse before
// any output: a file that is an image, which is told how its members are
// reached (status 2), and an output file that is one of the inputs, which
// would be destroyed as `cp X X` would (status 1). False when refused.
bool CheckProgramArguments(ListerRun& run);

// Whether a resolved argument names a program to list, told why not when it
// does not (an image, a member that is no program, one not read).
bool IsProgramArgument(const ResolvedInput& input, ListerRun& run);

// The whole of a program's bytes, for the modes that change or measure it
// whole (--renum, --addresses): false, told under arg, when it cannot be read.
bool ReadProgramBytes(const ByteSource& source, const std::string& arg, ListerRun& run,
                      std::string& bytes);

// "X is a disk image: list its members with --ls X, or give one as X::NAME".
void TellImageGiven(ListerRun& run, const std::string& arg, MemberKind kind);

}  // namespace quillon
