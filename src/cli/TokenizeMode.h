#pragma once

#include "ListerModes.h"

namespace quillon {

// --tokenize [--base ADDR] [-o OUT] FILE: the ASCII listing FILE (a file or
// IMAGE::NAME) as the tokenized program MSX-BASIC would hold, written to OUT
// or to standard output, which is refused when it is a terminal: a program
// is no text to show. Nothing is written when a line is wrong.
void RunTokenize(ListerRun& run);

}  // namespace quillon
