#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ListingAnalysis.h"
#include "OpenDocument.h"
#include "colouring/LineColouring.h"
#include "program/VariableName.h"

namespace quillon {

// What stands at a place of a listing, for the requests that ask about it:
// a line's own number, a reference to a line (after GOTO and the like), a
// variable's name, a keyword or a constant.
struct CaretTarget {
    enum class Kind { None, LineNumber, Reference, Variable, Keyword, Number, String, Comment };
    Kind kind = Kind::None;
    LineSpan span;
    std::int32_t number = -1;  // LineNumber, Reference: the line it names
    VariableName variable;     // Variable: as MSX-BASIC names it, its type resolved
    std::string text;          // what the span holds, upper case for a keyword
};

// The target at position, where the caret is in it or just after it.
CaretTarget TargetAt(OpenDocument& document, const LineClassifier& classifier,
                     TextPosition position);

}  // namespace quillon
