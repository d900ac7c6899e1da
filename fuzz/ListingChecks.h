#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "listing/LoadStatus.h"
#include "listing/ProgramState.h"

namespace quillon::fuzz {

// The invariants every load leaves behind, whatever the bytes were: a listing
// that is empty or ends with LF, nothing pending in the builder, and reference
// lists of decimal line numbers joined by "," with the token list in step.
// lineNumbers, when the caller knows them, are the numbers of the program
// lines in file order; each reference must then belong to its own program
// line, in order, and one line number may follow itself only when a line of
// another number came between.
void CheckLoadInvariants(const ProgramState& state, std::string_view listing,
                         const std::optional<std::vector<std::int32_t>>& lineNumbers);

// A failed load shows its message as the whole listing and nothing else.
void CheckFailedLoad(const ProgramState& state, std::string_view listing, LoadStatus status);

// Every reference list of the two tables, by TokenId.
std::vector<std::string> ReferenceLists(const KeywordModel& model);

}  // namespace quillon::fuzz
