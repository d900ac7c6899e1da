#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program/ProgramLineStart.h"
#include "tokenize/LineCruncher.h"

namespace quillon {

// One line of an ASCII listing as MSX-BASIC stores it: its number, the bytes
// its cruncher makes of the text after the number, and where in the line each
// step of those bytes was read from, so that a reader of the bytes can point
// at their text.
class CrunchedLine {
  public:
    // Crunches line; false when it is no program line (no number at its
    // start, a number above 65529) or the cruncher refuses its text, and
    // Fault() says which.
    bool Crunch(std::string_view line);

    const std::optional<ProgramLineStart>& Start() const { return start_; }
    const CrunchFault& Fault() const { return fault_; }
    const std::string& Bytes() const { return bytes_; }

    struct Step {
        std::size_t textBegin = 0;  // in the line
        std::size_t textEnd = 0;
        std::size_t bytesBegin = 0;  // in Bytes()
        std::size_t bytesEnd = 0;
    };
    std::size_t StepCount() const { return steps_.size(); }
    Step StepAt(std::size_t i) const;

  private:
    std::size_t lineSize_ = 0;
    std::optional<ProgramLineStart> start_;
    CrunchFault fault_;
    std::string bytes_;
    std::vector<CrunchStep> steps_;
};

}  // namespace quillon
