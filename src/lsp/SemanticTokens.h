#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "JsonRpc.h"
#include "OpenDocument.h"
#include "colouring/LineColouring.h"

namespace quillon {

// The token types of the legend, in its order.
Json SemanticTokenLegend();

// textDocument/semanticTokens/full: the parts of each line as the viewer
// colours them (line numbers, keywords, functions, numbers, strings,
// comments), with the jumps' line numbers and the variables' names, in the
// protocol's relative encoding, as the JSON text of the result: a large
// listing has a million numbers, which as JSON values took 16 bytes each.
// The lines from firstLine up to endLine: semanticTokens/range asks for
// those an editor shows, which a large listing's whole answer would dwarf.
std::string SemanticTokensOf(OpenDocument& document, const LineClassifier& classifier,
                             std::size_t firstLine = 0, std::size_t endLine = SIZE_MAX);

}  // namespace quillon
