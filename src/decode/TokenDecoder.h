#pragma once

#include <string_view>

#include "ProgramState.h"

namespace quillon {

// Decodes the tokenized MSX-BASIC program at state.CurrentFile.path into the
// listing area, records every keyword in the cross-reference and, on success,
// sets ListingText. A failure leaves its one-line message as the whole listing.
LoadStatus DecodeTokenFile(ProgramState& state);

// The same over bytes held in memory, with the size the counters show.
LoadStatus DecodeTokenBytes(ProgramState& state, std::string_view bytes);

// Replaces the whole listing by the message of status and empties the
// cross-reference.
void ShowLoadError(ProgramState& state, LoadStatus status);

}  // namespace quillon
