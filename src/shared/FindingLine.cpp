#include "FindingLine.h"

namespace quillon {

std::string FindingLine(std::string_view file, const FindingPlace& place, std::string_view text) {
    std::string line(file);
    const auto fileLine = "file line " + std::to_string(place.fileLine);
    if (place.basicLine >= 0) {
        if (!line.empty()) line += ':';
        line.append(std::to_string(place.basicLine)).append(": ").append(text);
        if (place.fileLine > 0 && place.fileLine != place.basicLine)
            line.append(" (").append(fileLine).append(")");
        return line;
    }
    if (!line.empty()) line += ": ";
    if (place.fileLine > 0) line.append(fileLine).append(": ");
    return line.append(text);
}

}  // namespace quillon
