#include "BufferedFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace quillon {

namespace {

// Regular files and directories open. A directory then fails its first
// read, which the loaders report as a read error; a FIFO or a device could
// block or never end, so it does not open at all.
bool CanBeRead(const struct stat& info) {
    return S_ISREG(info.st_mode) || S_ISDIR(info.st_mode);
}

// The system's text for the error code just set; EIO when none was.
std::string SystemReason(int error) {
    return std::strerror(error != 0 ? error : EIO);
}

}  // namespace

BufferedFile::BufferedFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        failure_ = SystemReason(errno);
        return;
    }
    if (!CanBeRead(info)) {
        failure_ = NotARegularFileReason;
        return;
    }
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) {
        failure_ = SystemReason(errno);
        return;
    }
    if (::fstat(fileno(file_), &info) != 0 || !CanBeRead(info)) {  // replaced meanwhile
        failure_ = CanBeRead(info) ? SystemReason(errno) : std::string(NotARegularFileReason);
        std::fclose(file_);
        file_ = nullptr;
        return;
    }
    regular_ = S_ISREG(info.st_mode);
    openedSize_ = static_cast<std::int64_t>(info.st_size);
    std::setvbuf(file_, nullptr, _IONBF, 0);  // we buffer ourselves
    block_ = new unsigned char[BlockSize];
}

BufferedFile::BufferedFile(std::string_view bytes, int) : memory_(true) {
    pos_ = reinterpret_cast<const unsigned char*>(bytes.data());
    end_ = pos_ + bytes.size();
    blockStart_ = pos_;
    openedSize_ = static_cast<std::int64_t>(bytes.size());
}

BufferedFile::~BufferedFile() {
    if (file_ != nullptr) std::fclose(file_);
    delete[] block_;
}

bool BufferedFile::Refill() {
    if (file_ == nullptr || readFailed_ || atEnd_) return false;
    errno = 0;
    const std::size_t got = std::fread(block_, 1, BlockSize, file_);
    // A short block that reached the end is the last: no read more to learn it.
    atEnd_ = got < BlockSize && std::feof(file_) != 0 && std::ferror(file_) == 0;
    if (got == 0) {
        if (std::ferror(file_)) {
            readFailed_ = true;
            failure_ = SystemReason(errno);
        }
        return false;
    }
    blockOffset_ += end_ - blockStart_;
    blockStart_ = pos_ = block_;
    end_ = block_ + got;
    return true;
}

BufferedFile::ReadAll BufferedFile::AppendRest(std::string& out, std::uint64_t limit) {
    while (HasMore()) {
        out.append(reinterpret_cast<const char*>(pos_), static_cast<std::size_t>(end_ - pos_));
        pos_ = end_;
        if (out.size() > limit) return ReadAll::TooLarge;
    }
    return readFailed_ ? ReadAll::Failed : ReadAll::Whole;
}

std::int64_t FileSize(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

}  // namespace quillon
