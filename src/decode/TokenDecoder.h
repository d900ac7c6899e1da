#pragma once

#include <string_view>

#include "../listing/ProgramState.h"

namespace quillon {

// How the decoder writes the values that MSX-BASIC keeps in binary forms. The
// line structure, keywords and cross-reference are the same for both.
enum class Rendering {
    Viewer,  // Quillon's own: octal shown in decimal, "1E6", no "!" on 1
    Msx,     // what MSX-BASIC's LIST writes, for ASCII files the machine would save
};

struct DecodeOptions {
    Rendering rendering = Rendering::Viewer;
};

// Decodes the tokenized MSX-BASIC program at state.CurrentFile.path into the
// listing area, records every keyword in the cross-reference and, on success,
// sets ListingText. A failure leaves its one-line message as the whole listing.
LoadStatus DecodeTokenFile(ProgramState& state, const DecodeOptions& options);
inline LoadStatus DecodeTokenFile(ProgramState& state) {
    return DecodeTokenFile(state, {});
}

// The same over bytes held in memory, with the size the counters show.
LoadStatus DecodeTokenBytes(ProgramState& state, std::string_view bytes,
                            const DecodeOptions& options);
inline LoadStatus DecodeTokenBytes(ProgramState& state, std::string_view bytes) {
    return DecodeTokenBytes(state, bytes, {});
}

// Replaces the whole listing by the message of status and empties the
// cross-reference.
void ShowLoadError(ProgramState& state, LoadStatus status);

}  // namespace quillon
