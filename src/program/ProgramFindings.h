#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ProgramMap.h"

namespace quillon {

// What a reader of the program should be told, as a lint would say it.
struct ProgramFinding {
    enum class Kind : std::uint8_t {
        MissingLine,  // a jump to a line that does not exist
        OneVariable,  // names that MSX-BASIC reads as one variable
        ListingLine,  // a line of a listing that MSX-BASIC takes otherwise than written
    };
    Kind kind = Kind::MissingLine;
    std::int32_t line = 0;  // the line it is about; -1: a listing's line with no number
    // That line's place in ProgramMap::Lines(); for a line the program does
    // not hold, the place of the first line after it.
    std::uint32_t lineIndex = 0;
    std::int64_t fileLine = 0;  // ListingLine: the listing's line, counted from 1
    bool unread = false;        // ListingLine: a line not read whole (ListingNote::Unread)
    // "jump to line 999, which does not exist",
    // "SCALE and SCREW are one variable to MSX-BASIC: SC".
    std::string text;
    // MissingLine: the line jumped to, or -1 for a line pointer at address.
    std::int32_t target = -1;
    std::uint16_t address = 0;
    // OneVariable: "SCALE and SCREW", and the variable's name, "SC".
    std::string names;
    std::string variable;
};

// The findings of a program in the order of its lines: each listing note
// (ProgramMap::ListingNotes), those of lines with no number first; each jump (a line of
// an ON ... GOTO list among them) that must find its line and does not, once
// for each line and target; and each variable written under two or more
// names, on the line where the second first appears. A line that nothing
// jumps to is none: programs are entered by RUN and by jumps worked out as
// they run. Nor is a LIST or DELETE range whose ends are no lines.
std::vector<ProgramFinding> FindingsOf(const ProgramMap& map);
// The same findings handed to take one at a time, in the same order, the
// jumps' kept nowhere: for a program with millions of them.
void ForEachFinding(const ProgramMap& map, const std::function<void(const ProgramFinding&)>& take);
// The findings of a tokenized program, as ForEachFinding gives those of its
// map, in memory that does not grow with the program's length: it is read
// twice (MapTokenizedProgramInTurn).
void ForEachFindingOfTokenizedProgram(const ByteSource& source,
                                      const std::function<void(const ProgramFinding&)>& take);

// "SCALE and SCREW", "SCALE, SCORE and SCREW": the names a variable is
// written under that differ in more than their type mark.
std::string NamesOfOneVariable(const ProgramMap::Variable& variable);

// "line 40 comes again at file line 5; MSX-BASIC keeps the later one": what
// a listing note tells.
std::string ListingNoteText(const ProgramMap::ListingNote& note);

// "&H8123": how a line pointer that points at no line is named.
std::string PointerText(std::uint16_t address);

}  // namespace quillon
