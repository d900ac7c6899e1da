#pragma once

#include <string_view>

#include "../listing/LoadProgress.h"
#include "../listing/ProgramState.h"
#include "../shared/ByteSource.h"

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

// Decodes the tokenized MSX-BASIC program in file, just opened from source,
// into the listing area, records every keyword in the cross-reference (when
// crossReference) and counts the lines in CurrentFile.rowc. The MSX rendering
// opens source once more, for the line addresses. LoadProgram calls it.
LoadStatus DecodeTokenFile(ProgramState& state, BufferedFile& file, const ByteSource& source,
                           const DecodeOptions& options, bool crossReference = true,
                           LoadProgress* progress = nullptr);

}  // namespace quillon
