#pragma once

#include "CaretTarget.h"
#include "JsonRpc.h"
#include "OpenDocument.h"

namespace quillon {

// textDocument/hover: a keyword's syntax, a variable's MSX name, type and
// spellings, a constant's stored bytes, or the text of the line a reference
// names; null over anything else.
Json HoverOf(OpenDocument& document, const CaretTarget& target);

// "1D 41 15 00 00 (a single)": the bytes MSX-BASIC stores for the constant
// that starts at a place of a line's text (after its number), and what they
// are; empty when none starts there.
std::string StoredFormOf(std::string_view text, std::size_t at);

}  // namespace quillon
