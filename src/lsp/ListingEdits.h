#pragma once

#include <string>

#include "CaretTarget.h"
#include "JsonRpc.h"
#include "OpenDocument.h"

namespace quillon {

// textDocument/prepareRename: the range of the name or line number to
// rename; a RequestFailure over anything else.
Json RenameRangeOf(OpenDocument& document, const CaretTarget& target);

// textDocument/rename: a variable renamed under every spelling it has, or a
// line renumbered with every reference to it, as a WorkspaceEdit. Refused
// (RequestFailure) with MSX-BASIC's reason: a name it would read as another
// or with a keyword in it, a line number taken or out of order.
Json RenameOf(OpenDocument& document, const std::string& uri, const CaretTarget& target,
              const std::string& newName);

// textDocument/formatting: the listing as MSX-BASIC lists it (quillon-list
// --msx of its tokenized form), one edit over the whole text; none when it
// is that already. Refused when MSX-BASIC would not load the listing.
Json FormattingOf(OpenDocument& document);

// textDocument/codeAction: "Renumber program", RENUM with its defaults
// (10, the first line, 10), where it changes something.
Json CodeActionsOf(OpenDocument& document, const std::string& uri);

}  // namespace quillon
