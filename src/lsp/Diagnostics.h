#pragma once

#include <string>

#include "OpenDocument.h"

namespace quillon {

// The diagnostics of textDocument/publishDiagnostics for a listing, as the
// JSON text of their array, appended to out: every line MSX-BASIC refuses (an error) and
// every finding of quillon-list --check (a warning), in their words, over
// the characters at fault; and a warning on each character the session's
// set has no code for.
void AppendDiagnostics(OpenDocument& document, std::string& out);

}  // namespace quillon
