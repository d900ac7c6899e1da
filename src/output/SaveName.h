#pragma once

#include <string>
#include <string_view>

namespace quillon {

// The name Save writes under. MSX file names are upper case, so a new file
// gets its name upper-cased; an existing file keeps its own name. Only the
// last path component changes: on a case-sensitive file system upper-casing
// the directories would name other directories.
std::string SaveTargetPath(std::string_view chosen, bool chosenExists);

// path with its last component upper-cased: a-z and the Latin-1 letters
// (which file names here hold as UTF-8) by their simple upper-case mapping.
// Every other character, and every directory, stays as it is.
std::string UpperCaseFileName(std::string_view path);

}  // namespace quillon
