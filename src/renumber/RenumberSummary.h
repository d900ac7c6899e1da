#pragma once

#include <cstddef>
#include <string>

#include "ProgramRenumber.h"

namespace quillon {

// What a renumbering does, for the viewer to show before it is saved: "12
// lines and 30 references change", then the undefined lines as RENUM prints
// them, at most shown of them and how many more; or why it is refused.
std::string RenumberSummary(const RenumberResult& result, std::size_t shown = 8);

}  // namespace quillon
