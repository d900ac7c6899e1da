#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillon {

// RENUM new,old,step: from the first line numbered old or above on, the
// lines get new, new+step, ... An absent old is the program's first line.
struct RenumberRequest {
    std::uint32_t newNumber = 10;
    std::optional<std::uint32_t> oldNumber;
    std::uint32_t step = 10;
};

// Why a renumbering is refused, writing nothing. MSX-BASIC says "Illegal
// function call" for each but the arguments it cannot read.
enum class RenumberRefusal : std::uint8_t {
    None,
    ArgumentTooLarge,  // a number above 65529: "Syntax error"
    StepZero,
    OrderChanges,        // new is not above the line before old
    NumberAboveHighest,  // a new number would be above 65529
    NumberTaken,         // a renamed line's new number is another line's
    NoSuchLine,          // the line to rename is not there: "Undefined line number"
    NotAProgram,         // no tokenized program, or an ASCII listing MSX-BASIC cannot load
    Damaged,             // a tokenized program cut short in a line, or with invalid data
    NotInPlace,          // an ASCII listing whose deleted lines would change its meaning
};

// The new number of each line of a program, from its line numbers in the
// program's order, and how a line number that a reference names is found,
// as MSX-BASIC finds it.
class RenumberPlan {
  public:
    // The plan of RENUM new,old,step, or why the ROM refuses it.
    static RenumberPlan Renum(const std::vector<std::int32_t>& numbers,
                              const RenumberRequest& request);
    // The plan that gives the line numbered from the number to, and no other
    // line a new one (a rename): refused where to is another line's number
    // or would put the line out of order.
    static RenumberPlan Rename(const std::vector<std::int32_t>& numbers, std::int32_t from,
                               std::int32_t to);

    RenumberRefusal Refusal() const { return refusal_; }
    // The refusal as MSX-BASIC says it, and why: empty when none.
    const std::string& Message() const { return message_; }
    // The new number of the line at index, in the program's order.
    std::int32_t NewNumber(std::size_t index) const { return newNumbers_[index]; }
    // The index of the line a reference to number names, as the ROM's line
    // search finds it: the first line, from the program's start, numbered
    // number or above, if it is numbered number. None: an undefined line.
    std::optional<std::size_t> LineNamed(std::int32_t number) const;
    std::size_t LinesChanged() const { return changed_; }

  private:
    RenumberRefusal refusal_ = RenumberRefusal::None;
    std::string message_;
    std::vector<std::int32_t> numbers_;
    std::vector<std::int32_t> newNumbers_;
    // By line number: the index of the first line numbered that or above.
    std::vector<std::uint32_t> firstFrom_;
    std::size_t changed_ = 0;

    void Index();
    void Refuse(RenumberRefusal refusal, const std::string& why);
};

}  // namespace quillon
