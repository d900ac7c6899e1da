#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace quillon {

// Why a FIFO or a device is not opened: reading it could block or never end.
inline constexpr std::string_view NotARegularFileReason = "not a regular file";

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
    // A regular file opened (a directory opens too, and then fails its first
    // read); false for bytes in memory.
    bool IsRegularFile() const { return regular_; }
    // The file's size in bytes as the file system told it at the open; for
    // bytes in memory, their count.
    std::int64_t OpenedSize() const { return openedSize_; }

    // The next byte 0-255, or -1 at the end of the data or after a read error.
    int Next() {
        if (pos_ == end_ && !Refill()) return -1;
        return *pos_++;
    }

    // The bytes held now and not yet read, for a caller that takes a run of
    // them at once; Skip(to) then reads up to to, which lies between the two.
    const unsigned char* Ahead() const { return pos_; }
    const unsigned char* AheadEnd() const { return end_; }
    void Skip(const unsigned char* to) { pos_ = to; }

    // Hands the bytes ahead, a block at a time, to scan(begin, end), which
    // takes what it wants of them and returns where its end byte stands, or
    // end when the block holds none. Reads up to and with the end byte and
    // returns true; false when the data ended first, with everything read.
    template <typename Scan>
    bool ReadThrough(Scan&& scan) {
        for (;;) {
            if (pos_ == end_ && !Refill()) return false;
            const unsigned char* stop = scan(pos_, end_);
            if (stop != end_) {
                pos_ = stop + 1;
                return true;
            }
            pos_ = end_;
        }
    }

    // True when a byte is left to read; may read the next block for it.
    bool HasMore() { return pos_ != end_ || Refill(); }
    // True once a read has failed for another reason than the end of the file.
    bool ReadFailed() const { return readFailed_; }
    // Why the file did not open, or why a read failed: the system's own
    // reason ("No such file or directory", "Is a directory"), or "not a
    // regular file" for a FIFO or a device; "" while nothing has failed.
    const std::string& Failure() const { return failure_; }
    // The number of bytes read so far.
    std::int64_t Offset() const { return blockOffset_ + (pos_ - blockStart_); }

    enum class ReadAll { Whole, TooLarge, Failed };
    // Appends the bytes not yet read to out, block by block: TooLarge as soon
    // as out holds more than limit bytes (a file larger than anything it could
    // be is not read whole), Failed after a read error (Failure() says why).
    ReadAll AppendRest(std::string& out, std::uint64_t limit);

  private:
    // Makes bytes available when none are left; false at the end or on an error.
    bool Refill();

    BufferedFile(std::string_view bytes, int);

    static constexpr std::size_t BlockSize = 64 * 1024;
    const unsigned char* pos_ = nullptr;  // the next byte to read
    const unsigned char* end_ = nullptr;  // and the end of the bytes held
    std::FILE* file_ = nullptr;
    bool memory_ = false;
    bool regular_ = false;
    std::int64_t openedSize_ = 0;
    bool readFailed_ = false;
    bool atEnd_ = false;  // the file's last bytes are read
    std::string failure_;
    unsigned char* block_ = nullptr;
    const unsigned char* blockStart_ = nullptr;  // where the bytes now held begin
    std::int64_t blockOffset_ = 0;               // and their offset in the source
};

// The file's size in bytes as the file system reports it, -1 when it cannot be told.
std::int64_t FileSize(const std::string& path);

}  // namespace quillon
