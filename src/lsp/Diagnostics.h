#pragma once

#include "JsonRpc.h"
#include "OpenDocument.h"

namespace quillon {

// The diagnostics of textDocument/publishDiagnostics for a listing: every
// line MSX-BASIC refuses (an error) and every finding of quillon-list
// --check (a warning), in their words, over the characters at fault; and a
// warning on each character the session's set has no code for.
Json DiagnosticsOf(OpenDocument& document);

}  // namespace quillon
