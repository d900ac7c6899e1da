#pragma once

#include <string>
#include <string_view>

namespace quillon {

// What --help prints.
extern const std::string_view ListerUsage;

// What --charset list prints: each set's name and what it is, one a line.
std::string CharacterSetList();

}  // namespace quillon
