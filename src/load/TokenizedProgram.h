#pragma once

#include "shared/ByteSource.h"
#include "shared/ProgramKind.h"
#include "tokenize/ListingTokenizer.h"

namespace quillon {

// The tokenized program of the file at source, read as kind: an ASCII
// listing tokenized as it stands; a tokenized program listed as MSX-BASIC
// lists it, and that listing tokenized, as the viewer's Save Tokenized and
// Save to Disk Image write an open program in its own form. (quillon-list
// --tokenize takes listings only: it refuses a file whose first byte is a
// tokenized program's, and reads any other as a listing.) The error names
// what stopped it.
TokenizeResult TokenizedProgramOf(const ByteSource& source, ProgramKind kind,
                                  const TokenizeOptions& options = {});

}  // namespace quillon
