#pragma once

#include "LineAddresses.h"
#include "Rendering.h"
#include "listing/LoadProgress.h"
#include "listing/LoadStatus.h"
#include "listing/ProgramState.h"
#include "shared/BufferedFile.h"

namespace quillon {

struct DecodeOptions {
    Rendering rendering = Rendering::Viewer;
};

// Walks once through the tokenized program in file, writing nothing, for the
// memory address of every line a pointer reaches (those in the first 64 KB
// of memory; the walk ends there): a line pointer of the MSX rendering may
// name a line further on. Empty when file is not open or holds no such
// program.
LineAddresses CollectLineAddresses(const KeywordModel& keywords, BufferedFile& file);

// Records the keywords of the tokenized program in file in the cross-
// reference of keywords, exactly as DecodeTokenFile records them, and lists
// nothing: for a program made in memory from the lines of an ASCII listing,
// whose own text is the listing. Stops where the decoder would.
void RecordProgramReferences(KeywordModel& keywords, BufferedFile& file);

// Decodes the tokenized MSX-BASIC program in file into the listing area,
// records every keyword in the cross-reference (when crossReference) and
// counts the lines in CurrentFile.rowc. The MSX rendering names a line
// pointer by its line through addresses, and leaves it unnamed where that is
// null; the viewer's rendering never names one. LoadProgram calls it.
LoadStatus DecodeTokenFile(ProgramState& state, BufferedFile& file, const DecodeOptions& options,
                           const LineAddresses* addresses, bool crossReference = true,
                           LoadProgress* progress = nullptr);

}  // namespace quillon
