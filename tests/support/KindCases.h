#pragma once

// The kind of a program by its content, and by its name where the content
// shows none: one table of cases for the core's rule, which the loader, the
// images, the viewer and the lister all follow.

#include <string>
#include <vector>

#include "shared/ProgramKind.h"

namespace quillon::test {

struct KindCase {
    const char* what;
    std::string bytes;
    const char* name;     // the file's name ("" for bytes without one)
    ContentKind content;  // what the bytes show
    ProgramKind read;     // what a file so named is read as
};

const std::vector<KindCase>& KindCases();

}  // namespace quillon::test
