#pragma once

#include "CrunchedLine.h"
#include "VariableName.h"
#include "shared/AsciiText.h"

namespace quillon {

// The variable a name as written stands for, by its first two characters in
// upper case, its type mark and whether it is an array; a name without a
// mark is Unmarked, whose type the DEFxxx statements give.
inline VariableName WrittenVariable(const NameRef& ref) {
    VariableName name;
    name.first = AsciiUpper(ref.name[0]);
    name.second = ref.length > 1 ? AsciiUpper(ref.name[1]) : '\0';
    name.type = TypeOfMark(ref.type);
    name.array = ref.array;
    return name;
}

}  // namespace quillon
