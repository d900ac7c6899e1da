#include "VariableName.h"

#include "keywords/ProgramCodes.h"

namespace quillon {

char MarkOfType(VariableType type) {
    switch (type) {
        case VariableType::String: return '$';
        case VariableType::Integer: return '%';
        case VariableType::Single: return '!';
        case VariableType::Double: return '#';
        case VariableType::Unmarked: break;
    }
    return '\0';
}

std::string VariableName::Text() const {
    std::string text(1, first);
    if (second != '\0') text += second;
    if (const char mark = MarkOfType(type); mark != '\0') text += mark;
    if (array) text += "()";
    return text;
}

void DefaultTypes::Define(std::uint8_t keyword, char from, char to) {
    // DEFSTR, DEFINT, DEFSNG and DEFDBL follow each other in the token table.
    constexpr VariableType byKeyword[] = {VariableType::String, VariableType::Integer,
                                          VariableType::Single, VariableType::Double};
    static_assert(codes::DefDbl - codes::DefStr == 3);
    const int which = keyword - codes::DefStr;
    if (which < 0 || which > 3 || from < 'A' || to > 'Z' || from > to) return;
    for (char c = from; c <= to; ++c) types_[static_cast<std::size_t>(c - 'A')] = byKeyword[which];
}

VariableType DefaultTypes::Of(char first) const {
    if (first < 'A' || first > 'Z') return VariableType::Single;
    return types_[static_cast<std::size_t>(first - 'A')];
}

}  // namespace quillon
