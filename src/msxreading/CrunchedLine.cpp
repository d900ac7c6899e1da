#include "CrunchedLine.h"

namespace quillon {

bool CrunchedLine::Crunch(std::string_view line) {
    lineSize_ = line.size();
    start_ = ProgramLineOf(line);
    fault_ = {};
    bytes_.clear();
    steps_.clear();
    if (!start_) return false;
    fault_ = CrunchLine(line.substr(start_->text), bytes_, steps_);
    if (fault_.kind == CrunchFault::None) return true;
    bytes_.clear();
    steps_.clear();
    return false;
}

CrunchedLine::Step CrunchedLine::StepAt(std::size_t i) const {
    const std::size_t text = start_->text;
    const bool last = i + 1 == steps_.size();
    return {text + steps_[i].text, last ? lineSize_ : text + steps_[i + 1].text, steps_[i].bytes,
            last ? bytes_.size() : steps_[i + 1].bytes};
}

}  // namespace quillon
