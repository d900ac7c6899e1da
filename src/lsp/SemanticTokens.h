#pragma once

#include "JsonRpc.h"
#include "MsxLineClassifier.h"
#include "OpenDocument.h"

namespace quillon {

// The token types of the legend, in its order.
Json SemanticTokenLegend();

// textDocument/semanticTokens/full: the parts of each line as the viewer
// colours them (line numbers, keywords, functions, numbers, strings,
// comments), with the jumps' line numbers and the variables' names, in the
// protocol's relative encoding.
Json SemanticTokensOf(OpenDocument& document, const MsxLineClassifier& classifier);

}  // namespace quillon
