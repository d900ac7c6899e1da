#include "RenumberSummary.h"

namespace quillon {

namespace {

std::string Counted(std::size_t count, const char* what) {
    return std::to_string(count) + ' ' + what + (count == 1 ? "" : "s");
}

}  // namespace

std::string RenumberSummary(const RenumberResult& result, std::size_t shown) {
    if (!result.Renumbered()) return result.message;
    std::string text;
    if (result.linesChanged == 0 && result.referencesChanged == 0)
        text = "Nothing changes";
    else
        text = Counted(result.linesChanged, "line") + " and " +
               Counted(result.referencesChanged, "reference") + " change";
    for (std::size_t i = 0; i < result.warnings.size() && i < shown; ++i)
        text += '\n' + result.warnings[i].text;
    if (result.warnings.size() > shown)
        text += "\nand " + std::to_string(result.warnings.size() - shown) + " more";
    return text;
}

}  // namespace quillon
