#include "FindingsSummary.h"

#include "ProgramFindings.h"

namespace quillon {

namespace {

// How many jumps and names a sentence names.
constexpr std::size_t NamedFindings = 5;

std::string Joined(const std::vector<std::string>& parts, std::size_t total) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? ", " : "") + parts[i];
    if (total > parts.size()) text += ", and " + std::to_string(total - parts.size()) + " more";
    return text;
}

}  // namespace

std::vector<std::string> FindingsSummary(const ProgramMap& map) {
    std::vector<std::string> jumps;
    std::vector<std::string> names;
    std::size_t missing = 0;
    std::size_t oneVariable = 0;
    std::string onlyOne;  // the text of the one-variable finding, when it is the only one
    std::size_t listingLines = 0;
    std::string firstListingLine;
    for (const ProgramFinding& finding : FindingsOf(map)) {
        if (finding.kind == ProgramFinding::Kind::ListingLine) {
            // A file with no program line is no program, as its load tells.
            if (map.Lines().empty()) continue;
            if (++listingLines == 1)
                firstListingLine =
                    (finding.line >= 0 ? "line " + std::to_string(finding.line)
                                       : "file line " + std::to_string(finding.fileLine)) +
                    ": " + finding.text;
            continue;
        }
        if (finding.kind == ProgramFinding::Kind::MissingLine) {
            if (++missing <= NamedFindings)
                jumps.push_back(std::to_string(finding.line) + " to " +
                                (finding.target >= 0 ? std::to_string(finding.target)
                                                     : PointerText(finding.address)));
            continue;
        }
        onlyOne = finding.text;
        if (++oneVariable <= NamedFindings)
            names.push_back(finding.names + " (" + finding.variable + ")");
    }
    std::vector<std::string> told;
    if (listingLines == 1)
        told.push_back("MSX-BASIC loads a line otherwise than written: " + firstListingLine);
    else if (listingLines > 1)
        told.push_back(
            std::to_string(listingLines) +
            " lines MSX-BASIC loads otherwise than written, the first: " + firstListingLine);
    if (missing == 1)
        told.push_back("1 jump goes to a line that does not exist: " + jumps.front());
    else if (missing > 1)
        told.push_back(std::to_string(missing) +
                       " jumps go to lines that do not exist: " + Joined(jumps, missing));
    if (oneVariable == 1)
        told.push_back(onlyOne);
    else if (oneVariable > 1)
        told.push_back("names that MSX-BASIC reads as one variable: " + Joined(names, oneVariable));
    return told;
}
}  // namespace quillon
