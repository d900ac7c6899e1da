#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quillon {

// The folder that --extract fills: every listing a new file in it, named
// after the member's own file name with ".ASC" for its extension (GAME.BAS
// gives GAME.ASC), and where that name is taken, by a file that was there or
// by an earlier member, the next free one: GAME~2.ASC, GAME~3.ASC...
//
// Nothing in the folder is ever written over, followed or opened again by its
// name. The folder is opened once and each file is made relative to it and
// written through the descriptor that made it: a file without a name until it
// is complete and on disk, then linked in under a name that must be free
// (where the file system has no unnamed files: created under its name with
// O_EXCL|O_NOFOLLOW, and removed again when it cannot be finished). A link or
// a file planted under a name, even while a member is being written, is
// never touched, and no empty or half-written file is left for a failure.
class ExtractDirectory {
  public:
    ExtractDirectory() = default;
    ~ExtractDirectory();
    ExtractDirectory(const ExtractDirectory&) = delete;
    ExtractDirectory& operator=(const ExtractDirectory&) = delete;

    // Opens the folder at path, making it and the missing folders above it
    // (0755 less the umask) as mkdir -p does; false, with Error() ("PATH:
    // reason", or "FOLDER: cannot make the folder: reason" naming the one that
    // could not be made), when it cannot be.
    bool Open(const std::string& path);
    const std::string& Error() const { return error_; }

    struct Written {
        std::string path;    // the file written, as the folder's path "/" its name
        std::string wanted;  // the path it would have had, had the name been free
        std::string error;   // "PATH: reason" when nothing was written
    };
    // Writes bytes as a new file for the member whose file name is fileName.
    Written Write(std::string_view fileName, std::string_view bytes);

    // For tests: called with the path as soon as a file has its name, and the
    // way a file system without unnamed files is written.
    struct TestHooks {
        std::function<void(const std::string& path)> named;
        bool namedFromTheStart = false;
    };
    TestHooks testHooks;

  private:
    Written WriteUnnamed(const std::string& base, std::string_view bytes, Written out);
    Written WriteNamed(const std::string& base, std::string_view bytes, Written out);
    Written Failed(Written out, const std::string& path, int error) const;

    std::string path_;
    int dirFd_ = -1;
    std::size_t nameMax_ = 255;
    bool unnamedFiles_ = true;
    // For each base name, the number to try next: each member of thousands
    // under one name is named in one try.
    std::unordered_map<std::string, int> next_;
    std::string error_;
};

}  // namespace quillon
