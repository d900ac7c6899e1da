#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "RenumberPlan.h"
#include "shared/ProgramKind.h"
#include "tokenize/ListingTokenizer.h"

namespace quillon {

// A reference that RENUM leaves as it is, told as MSX-BASIC tells it:
// "Undefined line 999 in 20". line is the number, before renumbering, of the
// line that holds it.
struct RenumberWarning {
    std::int32_t line = 0;
    std::string text;
};

// Bytes of the program given, from at, length long, that the renumbered
// program has in place of them: a line number, a reference, a link.
struct RenumberEdit {
    std::size_t at = 0;
    std::size_t length = 0;
    std::string text;
};

struct RenumberResult {
    RenumberRefusal refusal = RenumberRefusal::None;
    std::string message;  // why it is refused, as MSX-BASIC says it; empty when not
    std::string program;  // the renumbered program; empty when refused
    std::vector<RenumberWarning> warnings;  // in the order of the program
    std::vector<RenumberEdit> edits;        // ascending, none overlapping
    std::size_t linesChanged = 0;           // lines whose number changes
    std::size_t referencesChanged = 0;      // references whose bytes change

    bool Renumbered() const { return refusal == RenumberRefusal::None; }
};

// Renumbers a program as RENUM new,old,step does, without changing the
// order of its lines: every reference to a line (a line number, 0x0E, or a
// line pointer, 0x0D, after GOTO, GOSUB, THEN, ELSE, RESTORE, RESUME, RUN,
// RETURN, ERL, in the lists of ON and in LIST, LLIST, DELETE, RENUM and AUTO)
// gets the number of the line it names; one that names no line stays and is
// warned of. Strings, DATA and comments keep every byte.
//
// A tokenized program is renumbered in place: its line pointers become line
// numbers, as RENUM leaves them, and its links are made again from the
// address the first one gives. An ASCII listing keeps every byte but the
// numbers that change, its spelling, case and blanks; tokenizing it (with
// options' base) gives the renumbered tokenized program.
RenumberResult RenumberProgram(std::string_view program, ProgramKind kind,
                               const RenumberRequest& request, const TokenizeOptions& options = {});

// Gives the line numbered from the number to, and every reference to it too:
// refused when to is another line's number or out of the order of the lines.
RenumberResult RenameLine(std::string_view program, ProgramKind kind, std::int32_t from,
                          std::int32_t to, const TokenizeOptions& options = {});

}  // namespace quillon
