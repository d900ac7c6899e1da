#pragma once

#include <string>

namespace quillon {

// Files that are being written under a name of their own (a temporary file
// beside the target, or a new file being filled), removed by the signal that
// ends the process in the middle: SIGTERM, SIGINT or SIGHUP leaves nothing
// half written behind. SIGKILL cannot be caught; only a file that has no name
// until it is complete (UnnamedFile.h) survives it without a trace.

// Installs the handlers for the three signals whose action is still the
// default (one that is ignored, as nohup ignores SIGHUP, stays ignored), and
// ignores SIGXFSZ, so that a write beyond `ulimit -f` fails with EFBIG and is
// reported instead of ending the process. A program calls it once, at start.
void RemovePendingFilesOnSignals();

// Registers a name (relative to the directory dirFd, which stays open while it
// is registered; or a path with AT_FDCWD) for removal by those signals, for
// as long as the object lives. Never removes the file itself.
class PendingFile {
  public:
    PendingFile() = default;
    PendingFile(int dirFd, const std::string& name);
    ~PendingFile() { Forget(); }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    void Forget();

  private:
    int slot_ = -1;
};

}  // namespace quillon
