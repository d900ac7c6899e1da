#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace quillon {

// A byte source read in large blocks, either from a file or from memory, so
// that the decoders can take one byte at a time without one system call each.
class BufferedFile {
  public:
    // Reads the regular file at path; IsOpen() tells whether that worked.
    explicit BufferedFile(const std::string& path);
    // Reads the given bytes, which must outlive the result.
    static BufferedFile OverBytes(std::string_view bytes) { return BufferedFile(bytes, 0); }
    ~BufferedFile();
    BufferedFile(const BufferedFile&) = delete;
    BufferedFile& operator=(const BufferedFile&) = delete;

    bool IsOpen() const { return file_ != nullptr || memory_; }

    // The next byte 0-255, or -1 at the end of the data or after a read error.
    int Next() {
        if (pos_ == end_ && !Refill()) return -1;
        return *pos_++;
    }

    // Makes bytes available when none are left; false at the end or on an error.
    bool Refill();
    // True once a read has failed for another reason than the end of the file.
    bool ReadFailed() const { return readFailed_; }
    // The number of bytes taken with Next() so far.
    std::int64_t Offset() const { return blockOffset_ + (pos_ - blockStart_); }

    const unsigned char* pos_ = nullptr;
    const unsigned char* end_ = nullptr;

  private:
    BufferedFile(std::string_view bytes, int);

    static constexpr std::size_t BlockSize = 64 * 1024;
    std::FILE* file_ = nullptr;
    bool memory_ = false;
    bool readFailed_ = false;
    unsigned char* block_ = nullptr;
    const unsigned char* blockStart_ = nullptr;  // where the bytes now held begin
    std::int64_t blockOffset_ = 0;               // and their offset in the source
};

// The file's size in bytes as the file system reports it, -1 when it cannot be told.
std::int64_t FileSize(const std::string& path);

}  // namespace quillon
