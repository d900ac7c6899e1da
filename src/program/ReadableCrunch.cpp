#include "ReadableCrunch.h"

#include <algorithm>

namespace quillon {

namespace {

// A line with more faults than this is read up to the next one: each fault
// blanked costs the line's crunching again.
constexpr std::size_t MostBlanked = 16;

CrunchFault Crunch(std::string_view text, bool padded, std::string& out,
                   std::vector<CrunchStep>* steps) {
    if (steps != nullptr) {
        steps->clear();
        return CrunchLine(text, out, *steps);
    }
    return CrunchLine(text, out, padded);
}

// A shorter start of a line that does not fit: at most MaxCrunchedLine
// characters the first time, half as many each time after, cut at a blank
// or a colon where there is one, so as not to cut a number or a name.
std::size_t ShorterStart(std::string_view text, std::size_t length) {
    const std::size_t most = length > MaxCrunchedLine ? MaxCrunchedLine : length / 2;
    if (most == 0) return 0;
    const std::size_t cut = text.find_last_of(" :", most - 1);
    return cut == std::string_view::npos || cut == 0 ? most : cut;
}

}  // namespace

std::string WrittenLineNumber(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? "0" : std::string(digits.substr(first));
}

void CrunchReadable(std::string_view text, bool padded, std::string& out,
                    std::vector<CrunchFault>& faults, std::vector<CrunchStep>* steps) {
    faults.clear();
    CrunchFault fault = Crunch(text, padded, out, steps);
    if (fault.kind == CrunchFault::None) return;
    std::string readable(text);
    readable.append(CrunchPadding, '\0');
    std::size_t length = text.size();
    for (;;) {
        // A start that is still too long is the same fault again.
        if (fault.kind != CrunchFault::LineTooLong || faults.empty() ||
            faults.back().kind != CrunchFault::LineTooLong)
            faults.push_back(fault);
        if (fault.kind == CrunchFault::LineTooLong)
            length = ShorterStart(readable, length);
        else if (faults.size() > MostBlanked)
            length = fault.begin;
        else
            std::fill_n(readable.begin() + static_cast<std::ptrdiff_t>(fault.begin),
                        fault.end - fault.begin, ' ');
        if (length == 0) break;
        fault = Crunch(std::string_view(readable).substr(0, length), true, out, steps);
        if (fault.kind == CrunchFault::None) return;
    }
    out.clear();
    if (steps != nullptr) steps->clear();
}

}  // namespace quillon
