#pragma once

#include <string>

#include "shared/ProgramKind.h"

namespace quillon {

class OpenedFile;

// The bytes of the file open, read again (the listing shown is not the
// program's bytes), and the kind they are read as: for Renumber and for the
// lines' addresses. False when it can no longer be read.
struct OpenedProgram {
    std::string bytes;
    ProgramKind kind = ProgramKind::Ascii;
};
bool ReadOpenedProgram(const OpenedFile& opened, OpenedProgram& program);

}  // namespace quillon
