#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CrunchedLine.h"
#include "VariableName.h"
#include "shared/ByteSource.h"

namespace quillon {

// A program as MSX-BASIC runs it, for a reader who follows it: where each
// line jumps, which lines jump to each line, and every variable by the name
// MSX-BASIC gives it, with the lines that use it.
class ProgramMap {
  public:
    struct Line {
        std::int32_t number = 0;
        std::uint32_t firstJump = 0;  // its jumps start there in Jumps()
    };
    struct Jump {
        std::int32_t from = 0;      // the number of the line that holds it
        std::int32_t target = 0;    // the line it names; -1: a line pointer at no line
        std::uint16_t address = 0;  // a line pointer's address
        bool pointer = false;
        JumpKind kind = JumpKind::Jump;
        std::uint8_t keyword = 0;  // the token it follows
    };
    // One way a variable is written: its name with its type mark as written
    // (SCALE$, or SCALE where DEFSTR makes it a string), and where it first
    // appears.
    struct Spelling {
        std::string text;
        std::int32_t firstLine = 0;
        std::uint32_t firstLineIndex = 0;  // in Lines()
    };
    struct Variable {
        VariableName name;                // its type is never Unmarked
        std::vector<Spelling> spellings;  // in the order they first appear
        std::vector<std::int32_t> lines;  // ascending, each once
    };

    // The program's lines in the order of the program: a tokenized one's as
    // stored, a listing's by number, as MSX-BASIC holds them after loading it.
    const std::vector<Line>& Lines() const { return lines_; }
    // Every jump, in the order of the program.
    const std::vector<Jump>& Jumps() const { return jumps_; }
    // The jumps of the line at index in Lines().
    std::span<const Jump> JumpsOf(std::size_t index) const;
    bool HasLine(std::int32_t number) const {
        return number >= 0 && number < LineNumbers && present_[static_cast<std::size_t>(number)];
    }
    // Every line number that a jump names, ascending, whether it exists or not.
    const std::vector<std::int32_t>& Targets() const { return targets_; }
    // The lines that jump to target, ascending, each once.
    std::span<const std::int32_t> JumpsTo(std::int32_t target) const;

    // Every variable, ordered by its name's text.
    const std::vector<Variable>& Variables() const { return variables_; }
    const Variable* Find(const VariableName& name) const;
    // The variable a name written in the program stands for: an unmarked
    // one takes the type its first letter has.
    VariableName NameOf(const NameRef& ref) const;
    VariableName Resolved(VariableName written) const;
    const DefaultTypes& Types() const { return types_; }
    // A variable's name as the program writes it: without a type mark where
    // the name's first letter gives it that type (SC, SC$, A%() unless DEFINT
    // A, then A()).
    std::string NameText(const VariableName& name) const;

    // What MSX-BASIC makes of a line of an ASCII listing otherwise than it
    // is written, as loading the listing would: a line it refuses, a line
    // number that comes again, a line out of number order.
    struct ListingNote {
        enum class Kind : std::uint8_t {
            Refused,        // the cruncher refuses it (text: why); the rest is read
            NoProgramLine,  // no line number that MSX-BASIC takes (text: why)
            Repeated,       // its number comes other times, the last at fileLine, which is kept
            OutOfOrder,     // it comes after line other in the file, which is higher
        };
        Kind kind = Kind::Refused;
        std::int32_t line = -1;     // the line's number; -1: none that MSX-BASIC takes
        std::int64_t fileLine = 0;  // counted from 1
        std::int32_t other = 0;
        std::string text;
        // A line that the map could not read whole as MSX-BASIC would store it.
        bool Unread() const { return kind == Kind::Refused || kind == Kind::NoProgramLine; }
    };
    // In the order of the line numbers, those of lines without one first.
    const std::vector<ListingNote>& ListingNotes() const { return notes_; }

  private:
    friend class ProgramMapBuilder;
    static constexpr std::int32_t LineNumbers = 65536;

    std::vector<Line> lines_;
    std::vector<Jump> jumps_;
    std::vector<bool> present_ = std::vector<bool>(LineNumbers);
    std::vector<std::int32_t> targets_;
    // The lines that jump to targets_[i] are sources_[sourceStart_[i], sourceStart_[i + 1]).
    std::vector<std::uint32_t> sourceStart_;
    std::vector<std::int32_t> sources_;
    std::vector<Variable> variables_;
    // By VariableName::Index(): 1 + the variable's place in variables_; 0: none.
    std::vector<std::uint16_t> variableAt_;
    DefaultTypes types_;
    std::vector<ListingNote> notes_;
};

// The map of a tokenized program: 0xFF, then lines of link, number, crunched
// text and 0, up to the zero link. A program cut short is mapped as far as it
// goes, as the decoder lists it; one with invalid data up to that line.
// Line pointers are named through the addresses the links give the lines.
ProgramMap MapTokenizedProgram(std::string_view program);
ProgramMap MapTokenizedProgram(const ByteSource& source);

// For a reader of a long tokenized program who needs each line's jumps once,
// in turn (--check), in memory that does not grow with the program: the map
// without its lines and jumps (Lines(), Jumps() and Targets() empty), made
// in a first reading of source, and then each line read again, handed to
// take with that map, the line (its firstJump: its place among the lines)
// and its jumps, pointers named by their lines.
ProgramMap MapTokenizedProgramInTurn(
    const ByteSource& source,
    const std::function<void(const ProgramMap&, std::int32_t, std::uint32_t,
                             std::span<const ProgramMap::Jump>)>& take);

// The map of an ASCII listing, as of the program MSX-BASIC loads from it:
// each line that starts with its number is crunched as MSX-BASIC would store
// it, and read as the tokenized program's lines are, in number order; a
// number that comes again replaces its line, and a number alone deletes it.
// A part of a line that the cruncher refuses is read as blanks. An
// end-of-file mark (26) at a line's start ends the listing.
ProgramMap MapAsciiListing(std::string_view listing);

}  // namespace quillon
