#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ListerModes.h"
#include "renumber/RenumberPlan.h"

namespace quillon {

// --renum [NEW[,OLD[,STEP]]] [-o OUT] FILE: FILE (a tokenized program or an
// ASCII listing, a file or IMAGE::NAME) renumbered as RENUM NEW,OLD,STEP
// does, in its own form: to OUT or to standard output, which is refused for
// a tokenized program when it is a terminal. Each reference that names no
// line is told on standard error as FILE:LINE: Undefined line 999 in 20;
// nothing is written when MSX-BASIC would refuse it.
void RunRenumber(ListerRun& run);

// RENUM's arguments as --renum takes them: NEW, NEW,OLD, NEW,OLD,STEP, any of
// them left out (",100", "10,,5"); the defaults are 10, the first line, 10.
// None when the text is not of that form.
std::optional<RenumberRequest> ParseRenumArguments(std::string_view text);

}  // namespace quillon
