#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quillon {

// MSX-BASIC's four types of variable; Unmarked is a name without a type mark,
// whose type the DEFxxx statements give by its first letter.
enum class VariableType : std::uint8_t { Unmarked, String, Integer, Single, Double };

constexpr VariableType TypeOfMark(char mark) {
    switch (mark) {
        case '$': return VariableType::String;
        case '%': return VariableType::Integer;
        case '!': return VariableType::Single;
        case '#': return VariableType::Double;
        default: return VariableType::Unmarked;
    }
}
char MarkOfType(VariableType type);  // '$', '%', '!', '#'; '\0' for Unmarked

// A variable as MSX-BASIC tells variables apart: by the first two characters
// of the name alone (SCALE and SCREW are both SC), by type (A$ and A are two
// variables) and by whether it is an array (A and A() are two as well).
struct VariableName {
    char first = 'A';
    char second = '\0';  // a letter or a digit; '\0' for a one-character name
    VariableType type = VariableType::Unmarked;
    bool array = false;

    // As MSX-BASIC names it: SC$, A%(), X!.
    std::string Text() const;

    // A small number for each name, for tables indexed by it.
    static constexpr int Count = 26 * 37 * 5 * 2;
    constexpr int Index() const {
        int secondIndex = 0;
        if (second >= 'A' && second <= 'Z')
            secondIndex = 1 + second - 'A';
        else if (second >= '0' && second <= '9')
            secondIndex = 27 + second - '0';
        return (((first - 'A') * 37 + secondIndex) * 5 + static_cast<int>(type)) * 2 +
               (array ? 1 : 0);
    }

    friend bool operator==(const VariableName&, const VariableName&) = default;
};

// The type each first letter gives an unmarked name: single precision unless
// a DEFSTR, DEFINT, DEFSNG or DEFDBL says otherwise. MSX-BASIC applies them as
// they run; a reader of the program takes them for the whole program, the
// last one for a letter deciding.
class DefaultTypes {
  public:
    DefaultTypes() { types_.fill(VariableType::Single); }
    // keyword is the statement's token (codes::DefStr to codes::DefDbl).
    void Define(std::uint8_t keyword, char from, char to);
    VariableType Of(char first) const;

  private:
    std::array<VariableType, 26> types_{};
};

}  // namespace quillon
