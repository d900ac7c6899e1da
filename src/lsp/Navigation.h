#pragma once

#include <string>
#include <vector>

#include "CaretTarget.h"
#include "JsonRpc.h"
#include "OpenDocument.h"

namespace quillon {

// Where a target is used: every reference to a line (with the line's own
// number when declaration), or every use of a variable under any of its
// spellings, in the order of the listing.
std::vector<LineSpan> UsesOf(const ListingAnalysis& analysis, const CaretTarget& target,
                             bool declaration);

// textDocument/definition: the line a reference names; null when none.
Json DefinitionOf(OpenDocument& document, const std::string& uri, const CaretTarget& target);
// textDocument/references and textDocument/documentHighlight.
Json ReferencesOf(OpenDocument& document, const std::string& uri, const CaretTarget& target,
                  bool declaration);
Json HighlightsOf(OpenDocument& document, const CaretTarget& target);
// textDocument/documentSymbol: the lines that start with a comment, as
// sections, and the lines GOSUB calls, as subroutines.
Json SymbolsOf(OpenDocument& document);

}  // namespace quillon
