#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shared/ProgramKind.h"
#include "tokenize/ListingTokenizer.h"

namespace quillon {

// Where a program line lives in MSX-BASIC's memory: the address of its link
// (what a debugger shows for it), and the bytes it takes there, its link,
// number and closing 0 among them.
struct LineInMemory {
    std::int32_t number = 0;
    std::uint32_t address = 0;
    std::uint32_t bytes = 0;
};

struct ProgramLayout {
    std::vector<LineInMemory> lines;  // in the program's order
    // Why lines are missing: a program cut short, or a listing that does not
    // tokenize (then none is known). Empty when every line is there.
    std::string problem;
};

// A tokenized program's lines at the addresses it was saved with (its
// first link gives them); an ASCII listing's at those its tokenized form
// would have, from options' base.
ProgramLayout LayoutOfProgram(std::string_view program, ProgramKind kind,
                              const TokenizeOptions& options = {});

// The line in memory that each line of a program's listing is, by the
// listing's lines (split at LF); null for one that is none. A tokenized
// program's listing follows the program's order; in an ASCII listing a line
// is the last of its number, the one that stays when it is loaded.
std::vector<const LineInMemory*> ListingLinesInMemory(std::string_view listing, ProgramKind kind,
                                                      const ProgramLayout& layout);

// A line in memory as the viewer tells it: "line 210 at &H8123, 45 bytes";
// shorter ones leave the line and then the size out, for a narrow place.
std::string LineInMemoryText(const LineInMemory& line);
std::string ShortLineInMemoryText(const LineInMemory& line);

// The listing of a program with the address of each line in front, as four
// hexadecimal digits and a blank ("8001 10 PRINT"); five blanks before a
// listing line that is no line in memory (one that an ASCII listing types
// again further on or deletes, a line break inside a line).
std::string AddressedListing(std::string_view listing, ProgramKind kind,
                             const ProgramLayout& layout);

}  // namespace quillon
