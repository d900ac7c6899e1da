#pragma once

#include <string>
#include <vector>

#include "ProgramMap.h"

namespace quillon {

// What a reader is told of a program's findings as it opens: a sentence for
// each kind that it has, naming a few of them ("2 jumps go to lines that do
// not exist: 20 to 999, 30 to 1000"); nothing for a program without any.
// The viewer shows them over the listing after its load.
std::vector<std::string> FindingsSummary(const ProgramMap& map);

}  // namespace quillon
