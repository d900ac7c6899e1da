#pragma once

#include <optional>
#include <string_view>

namespace quillon {

// How an MSX-BASIC statement or function is written, in one line, and what
// it does, for a hover over its name.
struct KeywordSyntax {
    std::string_view name;     // as MSX-BASIC lists it: PRINT, LEFT$, TAB(
    std::string_view syntax;   // PRINT [<expression>[{,|;}<expression>]...]
    std::string_view summary;  // a few words
};

// The entry for a keyword's name (upper case, as listed), if it has one.
std::optional<KeywordSyntax> SyntaxOf(std::string_view name);

}  // namespace quillon
