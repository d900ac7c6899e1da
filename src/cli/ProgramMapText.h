#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "program/ProgramMap.h"

namespace quillon {

// The program map as quillon-list prints it.

// --jumps: one line number a line, ascending, a TAB and the lines that jump
// to it, joined by commas as the cross-reference's are; a TAB and "missing"
// follow where the program has no such line. Line pointers at no line come
// last, by their address (&H9000).
std::string JumpsText(const ProgramMap& map);

// --variables: one variable a line, by the name MSX-BASIC gives it (SC$,
// A%()), a TAB, the names it is written as, a TAB, its lines.
std::string VariablesText(const ProgramMap& map);

// --check: one finding a line, as compilers write them: FILE:LINE: TEXT, or
// FILE: file line N: TEXT for a listing's line with no number.
std::string FindingsText(const ProgramMap& map, std::string_view file);
// The same of a tokenized program read from source, with no map of its lines.
std::string TokenizedFindingsText(const ByteSource& source, std::string_view file);

// The lines of a listing that --jumps and --variables could not read whole,
// each as a finding is: "FILE:10: not read as written: Overflow...".
std::vector<std::string> UnreadLinesText(const ProgramMap& map, std::string_view file);

}  // namespace quillon
