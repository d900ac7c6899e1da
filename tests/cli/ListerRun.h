#pragma once

// quillon-list as a shell runs it: the built program, started in a directory
// of the test's, with what it printed and its exit status kept.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "support/ReadFile.h"

namespace quillon::test {

struct ListerResult {
    int status;
    std::string out;
    std::string err;
    bool operator==(const ListerResult&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const ListerResult& r) {
    return os << "status " << r.status << ", out [" << r.out << "], err [" << r.err << "]";
}

// Runs quillon-list with args (shell words) in dir, which ends in '/' and
// keeps its output in lister.out and lister.err.
inline ListerResult RunListerIn(const std::string& dir, const std::string& args) {
    const std::string command = "cd '" + dir + "' && " + QUILLON_LIST_EXE + " " + args +
                                " >lister.out 2>lister.err </dev/null";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir + "lister.out"),
            ReadFile(dir + "lister.err")};
}

}  // namespace quillon::test
