#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

// Where something said about a program lies: its BASIC line, and the line of
// the file that holds it, which in a listing need not be the same.
struct FindingPlace {
    std::int64_t basicLine = -1;  // the line's number; -1: it has none, or the whole program
    std::int64_t fileLine = 0;    // counted from 1; 0: not known or not told
};

// One finding as compilers write theirs, and as quillon-list writes every one
// about a program's lines: "FILE:20: TEXT", " (file line 2)" after TEXT where
// the file's line is another; "FILE: file line 2: TEXT" for a line without a
// number; "FILE: TEXT" for the whole program. Without FILE, from the line on
// ("20: TEXT"). The caller makes FILE printable.
std::string FindingLine(std::string_view file, const FindingPlace& place, std::string_view text);

}  // namespace quillon
