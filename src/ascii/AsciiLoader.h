#pragma once

#include <string_view>

#include "../listing/ProgramState.h"

namespace quillon {

// Loads the ASCII listing at state.CurrentFile.path into the listing area
// unchanged, line by line, and finds the keywords of every line.
LoadStatus LoadAsciiListing(ProgramState& state);

// The same over bytes held in memory, with the size the counters show.
LoadStatus LoadAsciiBytes(ProgramState& state, std::string_view bytes);

}  // namespace quillon
