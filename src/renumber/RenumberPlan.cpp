#include "RenumberPlan.h"

#include <algorithm>

#include "keywords/ProgramCodes.h"

namespace quillon {

namespace {

// Line numbers in a word; MSX-BASIC's line-number reader (LINGET) stops
// with "Syntax error" above codes::HighestLineNumber.
constexpr std::size_t LineNumbers = 65536;

}  // namespace

// The ROM's RENUM (at 0x5468 in MSX-BASIC 1.0) reads new (default 10), old
// (default 0, which its line search takes to the first line) and the step
// (default 10), and refuses a step of 0 with "Illegal function call" while it
// reads it. It then finds the first line numbered old or above and the first
// numbered new or above, and refuses, again "Illegal function call", when the
// second comes before the first: a line before old would be numbered new or
// above, and the lines would change order. Last it walks the lines from old
// on, adding the step, and refuses when a number passes 65535 or 65529
// (FFF9h); only then does it change anything.
RenumberPlan RenumberPlan::Renum(const std::vector<std::int32_t>& numbers,
                                 const RenumberRequest& request) {
    RenumberPlan plan;
    plan.numbers_ = numbers;
    plan.newNumbers_ = numbers;
    plan.Index();
    const std::uint32_t old = request.oldNumber.value_or(0);
    for (const std::uint32_t argument : {request.newNumber, old, request.step})
        if (argument > codes::HighestLineNumber) {
            plan.Refuse(RenumberRefusal::ArgumentTooLarge,
                        std::to_string(argument) + " is above " +
                            std::to_string(codes::HighestLineNumber) + ", the highest line number");
            return plan;
        }
    if (request.step == 0) {
        plan.Refuse(RenumberRefusal::StepZero, "a step of 0");
        return plan;
    }
    const std::size_t from = plan.firstFrom_[old];
    const std::size_t firstAtNew = plan.firstFrom_[request.newNumber];
    if (firstAtNew < from) {
        plan.Refuse(
            RenumberRefusal::OrderChanges,
            "line " + std::to_string(numbers[firstAtNew]) + " comes before line " +
                (from < numbers.size() ? std::to_string(numbers[from]) : "the end of the program") +
                " and is not below " + std::to_string(request.newNumber) +
                ": the lines would change order");
        return plan;
    }
    std::int64_t number = request.newNumber;
    for (std::size_t i = from; i < numbers.size(); ++i, number += request.step) {
        if (number > codes::HighestLineNumber) {
            plan.Refuse(RenumberRefusal::NumberAboveHighest,
                        "line " + std::to_string(numbers[i]) + " would be numbered " +
                            std::to_string(number) + ", above " +
                            std::to_string(codes::HighestLineNumber));
            return plan;
        }
        plan.newNumbers_[i] = static_cast<std::int32_t>(number);
    }
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (plan.newNumbers_[i] != numbers[i]) ++plan.changed_;
    return plan;
}

RenumberPlan RenumberPlan::Rename(const std::vector<std::int32_t>& numbers, std::int32_t from,
                                  std::int32_t to) {
    RenumberPlan plan;
    plan.numbers_ = numbers;
    plan.newNumbers_ = numbers;
    plan.Index();
    for (const std::int32_t argument : {from, to})
        if (argument < 0 || argument > codes::HighestLineNumber) {
            plan.Refuse(RenumberRefusal::ArgumentTooLarge,
                        std::to_string(argument) + " is no line number (0 to " +
                            std::to_string(codes::HighestLineNumber) + ")");
            return plan;
        }
    const std::optional<std::size_t> line = plan.LineNamed(from);
    if (!line) {
        plan.Refuse(RenumberRefusal::NoSuchLine, "there is no line " + std::to_string(from));
        return plan;
    }
    if (to == from) return plan;
    if (plan.LineNamed(to)) {
        plan.Refuse(RenumberRefusal::NumberTaken, "line " + std::to_string(to) + " is there");
        return plan;
    }
    const std::size_t i = *line;
    if ((i > 0 && numbers[i - 1] >= to) || (i + 1 < numbers.size() && numbers[i + 1] <= to)) {
        plan.Refuse(RenumberRefusal::OrderChanges, "line " + std::to_string(from) +
                                                       " would be numbered " + std::to_string(to) +
                                                       ", out of the order of the lines around it");
        return plan;
    }
    plan.newNumbers_[i] = to;
    plan.changed_ = 1;
    return plan;
}

std::optional<std::size_t> RenumberPlan::LineNamed(std::int32_t number) const {
    if (number < 0 || static_cast<std::size_t>(number) >= LineNumbers) return std::nullopt;
    const std::size_t i = firstFrom_[static_cast<std::size_t>(number)];
    if (i < numbers_.size() && numbers_[i] == number) return i;
    return std::nullopt;
}

// The ROM's line search (FNDLIN) walks from the program's start and stops at
// the first line numbered the number sought or above: in a program whose
// numbers do not rise (a damaged one) a line further on is not found.
void RenumberPlan::Index() {
    firstFrom_.assign(LineNumbers, static_cast<std::uint32_t>(numbers_.size()));
    std::int32_t reached = -1;  // every number up to this has its first line
    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        const std::int32_t number = std::clamp(numbers_[i], 0, 65535);
        for (std::int32_t n = reached + 1; n <= number; ++n)
            firstFrom_[static_cast<std::size_t>(n)] = static_cast<std::uint32_t>(i);
        reached = std::max(reached, number);
    }
}

void RenumberPlan::Refuse(RenumberRefusal refusal, const std::string& why) {
    refusal_ = refusal;
    const bool syntax = refusal == RenumberRefusal::ArgumentTooLarge;
    const bool undefined = refusal == RenumberRefusal::NoSuchLine;
    message_ = std::string(syntax      ? "Syntax error"
                           : undefined ? "Undefined line number"
                                       : "Illegal function call") +
               " (" + why + ")";
    newNumbers_ = numbers_;
    changed_ = 0;
}

}  // namespace quillon
