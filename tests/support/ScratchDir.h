#pragma once

// A directory of its own for files a test or a fuzz target writes, removed
// with what is in it when the object goes. In memory (/dev/shm) where there is
// one: thousands of small files, each synced to disk as the writers do, take
// seconds on a disk and nothing there.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace quillon::test {

class ScratchDir {
  public:
    explicit ScratchDir(const std::string& prefix) {
        for (const char* base : {"/dev/shm/", "/tmp/"}) {
            std::string pattern = std::string(base) + prefix + "-XXXXXX";
            if (::access(base, W_OK) == 0 && ::mkdtemp(pattern.data()) != nullptr) {
                path_ = pattern;
                return;
            }
        }
    }
    ~ScratchDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Empty when no directory could be made.
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace quillon::test
