#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "PendingFiles.h"

namespace quillon {

// Writes a file so that a failure never leaves half of it in place of what
// was there. A regular file (new or existing) is written to a temporary file
// beside it and renamed over it only when complete: a file without a name
// until then where the file system allows (nothing is left of it whatever
// ends the process), else one under an unguessable name, removed on a failure
// and by the signals PendingFiles.h names. An existing one keeps its
// permissions and, where this process may set it, its owner and group. Its
// other hard links keep the old content. A symbolic link is followed and its
// target written; the link stays. A target that is not a regular file (a
// terminal, a FIFO, a device, /dev/stdout) is written in place: it cannot be
// replaced by a file without breaking whoever reads it. An existing file that
// is read-only is refused with EACCES, even for root, where the system would
// otherwise let it through.
class SafeFileWriter {
  public:
    SafeFileWriter() = default;
    ~SafeFileWriter();  // discards what is not committed
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // False, with Error() set, when the target cannot be written.
    bool Open(const std::string& path);
    bool Write(std::string_view bytes);
    // Makes the written bytes the file's content. After a failure here or in
    // Write the target is as it was before Open (in place: as far as written).
    bool Commit();
    // Drops the temporary file, leaving the target as it was.
    void Discard();

    // Refuses a target that is not a regular file, with EINVAL, instead of
    // writing it in place: for a file that only this program reads back,
    // which a FIFO or a device under its name must not keep waiting.
    void RefuseInPlace() { refuseInPlace_ = true; }

    // Whether the target is written in place (not a regular file): what is
    // written reaches it at once, before any Commit.
    bool InPlace() const { return inPlace_; }
    // The system's message for the first failure, as strerror gives it.
    const std::string& Error() const { return error_; }

    // For tests: the temporary file named from the start, as on a file
    // system without unnamed files.
    struct TestHooks {
        bool namedTemporary = false;
    };
    TestHooks testHooks;

  private:
    bool Fail(int error);

    int fd_ = -1;
    bool inPlace_ = false;
    bool refuseInPlace_ = false;
    std::string target_;                    // what the temporary file is renamed to
    std::string temporary_;                 // empty when writing in place or while unnamed
    std::unique_ptr<PendingFile> pending_;  // temporary_, for the signals
    std::string error_;
};

// Open, Write and Commit in one call; the error's message goes to error.
bool WriteFileSafely(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace quillon
