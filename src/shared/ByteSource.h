#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "BufferedFile.h"

namespace quillon {

// Where a load takes its bytes: the file at a path, or bytes held in memory.
// It can be opened more than once, as the MSX rendering reads a program twice.
class ByteSource {
  public:
    static ByteSource File(std::string path) { return ByteSource(std::move(path), {}, false); }
    // The bytes must outlive the source and every file opened over them.
    static ByteSource Memory(std::string_view bytes) { return ByteSource({}, bytes, true); }

    bool InMemory() const { return inMemory_; }
    // The file's path; empty for bytes in memory.
    const std::string& Path() const { return path_; }
    // The size in bytes, -1 when the file system cannot tell it.
    std::int64_t Size() const {
        return inMemory_ ? static_cast<std::int64_t>(bytes_.size()) : FileSize(path_);
    }
    BufferedFile Open() const {
        return inMemory_ ? BufferedFile::OverBytes(bytes_) : BufferedFile(path_);
    }

  private:
    ByteSource(std::string path, std::string_view bytes, bool inMemory)
        : path_(std::move(path)), bytes_(bytes), inMemory_(inMemory) {}

    std::string path_;
    std::string_view bytes_;
    bool inMemory_;
};

}  // namespace quillon
