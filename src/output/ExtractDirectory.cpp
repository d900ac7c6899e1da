#include "ExtractDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "PendingFiles.h"
#include "UnnamedFile.h"
#include "shared/DescriptorWrite.h"

namespace quillon {

namespace {

// The member's file name as the start of a name in the folder: without its
// extension, every byte that a file name or a terminal would take otherwise
// ('/', control characters) as '_', and no leading '.', which would hide the
// file.
std::string BaseName(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot != std::string_view::npos && dot > 0) fileName = fileName.substr(0, dot);
    std::string base(fileName);
    for (char& c : base)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '/') c = '_';
    if (!base.empty() && base.front() == '.') base.front() = '_';
    return base.empty() ? "NONAME" : base;
}

// base with "~n" for n > 1 and ".ASC", the base cut where the whole would be
// longer than the folder takes, never inside a UTF-8 character. A name in an
// MSX character set is no UTF-8: where backing off to a character's start
// would leave nothing (a run of bytes 0x80-0xBF), it is cut at the length, as
// an empty base would give the hidden file ".ASC".
std::string NameWith(const std::string& base, int n, std::size_t nameMax) {
    const std::string suffix =
        (n == 1 ? std::string() : std::string(1, '~').append(std::to_string(n))) + ".ASC";
    std::size_t keep = base.size();
    if (keep + suffix.size() > nameMax) {
        const std::size_t fits = nameMax > suffix.size() + 1 ? nameMax - suffix.size() : 1;
        keep = fits;
        while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
        if (keep == 0) keep = fits;
    }
    return base.substr(0, keep) + suffix;
}

// A umask that takes the owner's write bit (0222) would make a folder that
// nothing can go into; as mkdir -p does for the folders it makes, the owner
// keeps them.
void KeepOwnerRights(int dirFd) {
    struct stat info {};
    if (::fstat(dirFd, &info) == 0 && (info.st_mode & S_IRWXU) != S_IRWXU)
        ::fchmod(dirFd, (info.st_mode & 07777) | S_IRWXU);
}

// Makes the folder at path and every missing one above it, as mkdir -p
// does; made tells whether path itself was made. On a failure, the errno of
// the first folder that could not be made, and its path in failed.
int MakeFolders(const std::string& path, std::string& failed, bool& made) {
    if (::mkdir(path.c_str(), 0755) == 0) {
        made = true;
        return 0;
    }
    if (errno == EEXIST) return 0;
    const int error = errno;
    std::size_t end = path.find_last_not_of('/');
    const std::size_t slash = end == std::string::npos ? end : path.rfind('/', end);
    // ENOTDIR: a file stands above it, which the walk up finds and names.
    if ((error != ENOENT && error != ENOTDIR) || slash == std::string::npos) {
        failed = path;
        return error;
    }
    end = path.find_last_not_of('/', slash);
    if (end == std::string::npos) {  // "/x": the root is there
        failed = path;
        return error;
    }
    const std::string parent = path.substr(0, end + 1);
    bool parentMade = false;
    if (const int parentError = MakeFolders(parent, failed, parentMade); parentError != 0)
        return parentError;
    if (parentMade) {
        const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            KeepOwnerRights(fd);
            ::close(fd);
        }
    }
    if (::mkdir(path.c_str(), 0755) == 0) {
        made = true;
        return 0;
    }
    if (errno == EEXIST) return 0;
    failed = path;
    return errno;
}

}  // namespace

ExtractDirectory::~ExtractDirectory() {
    if (dirFd_ >= 0) ::close(dirFd_);
}

bool ExtractDirectory::Open(const std::string& path) {
    path_ = path;
    bool made = false;
    std::string failed;
    if (const int error = MakeFolders(path, failed, made); error != 0) {
        error_ = failed + ": cannot make the folder: " + std::strerror(error);
        if (failed != path) error_ += " (for " + path + ")";
        return false;
    }
    dirFd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd_ < 0) {
        error_ = path + ": " + (errno == ENOTDIR ? "not a directory" : std::strerror(errno));
        return false;
    }
    if (made) KeepOwnerRights(dirFd_);
    const long nameMax = ::fpathconf(dirFd_, _PC_NAME_MAX);
    if (nameMax > 0) nameMax_ = static_cast<std::size_t>(nameMax);
    return true;
}

ExtractDirectory::Written ExtractDirectory::Failed(Written out, const std::string& path,
                                                   int error) const {
    out.path.clear();
    out.error = path + ": " + std::strerror(error);
    return out;
}

ExtractDirectory::Written ExtractDirectory::Write(std::string_view fileName,
                                                  std::string_view bytes) {
    Written out;
    const std::string base = BaseName(fileName);
    out.wanted = path_ + "/" + NameWith(base, 1, nameMax_);
    if (dirFd_ < 0) return Failed(out, path_, EBADF);
    if (unnamedFiles_ && !testHooks.namedFromTheStart) return WriteUnnamed(base, bytes, out);
    return WriteNamed(base, bytes, out);
}

ExtractDirectory::Written ExtractDirectory::WriteUnnamed(const std::string& base,
                                                         std::string_view bytes, Written out) {
    const int fd = OpenUnnamedFile(dirFd_, ".", 0666);
    if (fd < 0) {
        if (!UnnamedFilesUnsupported(errno)) return Failed(out, out.wanted, errno);
        unnamedFiles_ = false;
        return WriteNamed(base, bytes, out);
    }
    // Complete and on disk before it has a name: a crash leaves no empty file.
    int failure = WriteAll(fd, bytes);
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    if (failure != 0) {
        ::close(fd);
        return Failed(out, out.wanted, failure);
    }
    int& next = next_.try_emplace(base, 1).first->second;
    for (;; ++next) {
        const std::string name = NameWith(base, next, nameMax_);
        const int error = LinkUnnamedFile(fd, dirFd_, name);
        if (error == EEXIST) continue;
        out.path = path_ + "/" + name;
        if (error != 0) {
            ::close(fd);
            return Failed(out, out.path, error);
        }
        break;
    }
    ++next;
    if (testHooks.named) testHooks.named(out.path);
    ::close(fd);
    return out;
}

ExtractDirectory::Written ExtractDirectory::WriteNamed(const std::string& base,
                                                       std::string_view bytes, Written out) {
    int& next = next_.try_emplace(base, 1).first->second;
    int fd = -1;
    std::string name;
    for (;; ++next) {
        name = NameWith(base, next, nameMax_);
        fd = ::openat(dirFd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0666);
        if (fd >= 0) break;
        if (errno != EEXIST) return Failed(out, path_ + "/" + name, errno);
    }
    ++next;
    out.path = path_ + "/" + name;
    PendingFile pending(dirFd_, name);
    if (testHooks.named) testHooks.named(out.path);
    int error = WriteAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (error != 0) {
        // Removed only while the name is still this file: whatever took its
        // place in the meantime stays.
        struct stat ours {
        }, there{};
        if (::fstat(fd, &ours) == 0 &&
            ::fstatat(dirFd_, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
            ours.st_dev == there.st_dev && ours.st_ino == there.st_ino)
            ::unlinkat(dirFd_, name.c_str(), 0);
        ::close(fd);
        return Failed(out, out.path, error);
    }
    pending.Forget();
    ::close(fd);
    return out;
}

}  // namespace quillon
