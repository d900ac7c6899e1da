#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// What quillon-list tells on standard error, one line each, and the exit
// status that it makes: 0 while nothing failed, 1 when a file failed to load,
// an image is not read in full or an output is not written, 2 for a usage
// error. The names come from the command line, the file system and images,
// any of which can hold a terminal's escape codes or a line break: each line
// is shown in the printable form of member names.
class ListerReport {
  public:
    explicit ListerReport(std::FILE* err) : err_(err) {}

    // "quillon-list: NAME: message": a warning, the status unchanged.
    void Warn(std::string_view name, std::string_view message);
    // The same for a failure: the status becomes at least status.
    void Fail(std::string_view name, std::string_view message, int status = 1);
    // "quillon-list: message", for a message that names what it concerns.
    void WarnLine(std::string_view message);
    void FailLine(std::string_view message, int status = 1);
    // Each notice as a warning about name.
    void WarnAll(std::string_view name, const std::vector<std::string>& notices);
    // The status becomes at least status, what failed being told already.
    void AtLeast(int status);
    // Text as it is, a usage text.
    void Write(std::string_view text);

    int Status() const { return status_; }

  private:
    std::FILE* err_;
    int status_ = 0;
};

}  // namespace quillon
