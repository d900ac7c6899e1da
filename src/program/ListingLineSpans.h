#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CrunchedLine.h"
#include "ProgramLineStart.h"
#include "VariableName.h"

namespace quillon {

// The jumps and the variable names of one line of a listing, by where they
// stand in the line, for the viewer: the number under the caret, the
// underline of a jump to a missing line, the variable under the caret. Found
// by crunching the line as MSX-BASIC would store it and reading the bytes as
// ProgramMap reads them, so that a line gives what the map says of it: what
// the cruncher refuses is read as blanks, as the map reads it.
struct ListingLineSpans {
    struct Jump {
        std::size_t begin = 0;  // in the line
        std::size_t end = 0;
        LineNumberRef ref;  // a pointer's value is unknown here: the map has it
        // A line number above 65529, as written, which MSX-BASIC refuses;
        // empty for any other. Such jumps come after the others.
        std::string refused;
    };
    struct Name {
        std::size_t begin = 0;
        std::size_t end = 0;
        VariableName written;  // the type as written: Unmarked when it has no mark
        std::string spelling;  // as written, upper case, without the mark
    };
    std::optional<ProgramLineStart> start;
    std::vector<Jump> jumps;
    std::vector<Name> names;
};

// A tokenized program's line pointer that the viewer shows unnamed (the
// decoder's placeholder text) is a jump too, over the whole placeholder.
ListingLineSpans SpansOfListingLine(std::string_view line);

}  // namespace quillon
