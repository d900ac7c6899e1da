#include "SafeFileWriter.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "UnnamedFile.h"
#include "shared/DescriptorWrite.h"

namespace quillon {

namespace {

// The same limit the kernel puts on a path's chain of links.
constexpr int MaxLinks = 40;

std::string DirectoryPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// /dev/stdout, /dev/fd/N and /proc/PID/fd/N are links of the proc file system
// to an open descriptor, which may be a pipe or a terminal that has no name to
// put a file beside. What they reach is written in place.
bool IsDescriptorLink(const std::string& path) {
    const int fd = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct statfs fs {};
    const bool proc = ::fstatfs(fd, &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
    ::close(fd);
    return proc;
}

struct Target {
    std::string path;      // where the content ends up, links followed
    bool exists = false;   // when not, a new regular file is made at path
    bool inPlace = false;  // not a regular file, or reached through a descriptor link
    struct stat info {};   // of the existing file, when not in place
};

// Follows the links of path one by one, so that a link to a file that does not
// exist yet names the file to create, as it does for the shell's ">".
int FindTarget(const std::string& path, Target& target) {
    std::string current = path;
    for (int hop = 0; hop <= MaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            if (errno != ENOENT) return errno;
            target.path = current;
            return 0;
        }
        if (!S_ISLNK(info.st_mode)) {
            if (S_ISDIR(info.st_mode)) return EISDIR;
            target.path = current;
            target.exists = true;
            target.inPlace = !S_ISREG(info.st_mode);
            target.info = info;
            return 0;
        }
        if (IsDescriptorLink(current)) {
            target.path = current;
            target.exists = true;
            target.inPlace = true;
            return 0;
        }
        char link[PATH_MAX];
        const ssize_t size = ::readlink(current.c_str(), link, sizeof link);
        if (size < 0) return errno;
        if (static_cast<std::size_t>(size) == sizeof link) return ENAMETOOLONG;
        const std::string next(link, static_cast<std::size_t>(size));
        current = next.front() == '/' ? next : DirectoryPart(current) + next;
    }
    return ELOOP;
}

// The system lets root write any file; a file that nobody may write is meant
// to stay as it is, so it is refused to root as well.
int CheckWritable(const Target& target) {
    if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    if ((target.info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
    return 0;
}

// A name that nobody can guess and plant a link under, short enough for any
// directory whatever the target's own name: ".ql" and ten random characters.
// make(name) makes the file under it, 0 or the error: EEXIST tries another.
template <typename Make>
int UnguessableName(const std::string& directory, std::string& name, const Make& make) {
    static constexpr char Letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[10];
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
            return errno != 0 ? errno : EIO;
        name = directory + ".ql";
        for (unsigned char r : random) name += Letters[r % 64];
        const int error = make(name);
        if (error != EEXIST) return error;
    }
    return EEXIST;
}

int CreateTemporary(const std::string& directory, mode_t mode, std::string& name, int& fd) {
    return UnguessableName(directory, name, [&](const std::string& path) {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        return fd >= 0 ? 0 : errno;
    });
}

// The new file takes the old one's place with its owner and group (which only
// root may give away; for others they stay those of the writer) and mode.
int CopyOwnerAndMode(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return errno;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)!::fchown(fd, static_cast<uid_t>(-1), old.st_gid);  // the group, if ours
    if (::fchmod(fd, old.st_mode & 07777) != 0) return errno;
    return 0;
}

}  // namespace

SafeFileWriter::~SafeFileWriter() {
    Discard();
}

bool SafeFileWriter::Fail(int error) {
    if (error_.empty()) error_ = std::strerror(error);
    Discard();
    return false;
}

bool SafeFileWriter::Open(const std::string& path) {
    Discard();
    error_.clear();
    if (path.empty()) return Fail(ENOENT);
    Target target;
    if (const int error = FindTarget(path, target); error != 0) return Fail(error);
    target_ = target.path;
    inPlace_ = target.inPlace;
    if (inPlace_ && refuseInPlace_) return Fail(EINVAL);

    if (inPlace_) {
        // A FIFO waits here for its reader, as it does for the shell's ">".
        fd_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) return Fail(errno);
        struct stat info {};
        if (::fstat(fd_, &info) != 0) return Fail(errno);
        // A regular file behind /dev/stdout is the shell's redirection: add to
        // it as a write to the descriptor itself would, truncating nothing.
        if (S_ISREG(info.st_mode) && ::fcntl(fd_, F_SETFL, O_APPEND) != 0) return Fail(errno);
        return true;
    }
    if (target.exists)
        if (const int error = CheckWritable(target); error != 0) return Fail(error);
    // Private until it has the old file's mode; a new file gets 0666 less the umask.
    const mode_t mode = target.exists ? 0600 : 0666;
    // Unnamed until complete, where the file system can: then nothing is
    // left of it whatever ends the process, SIGKILL and a crash included.
    const std::string directory = DirectoryPart(target_);
    fd_ = testHooks.namedTemporary
              ? -1
              : OpenUnnamedFile(AT_FDCWD, directory.empty() ? "." : directory.c_str(), mode);
    if (fd_ < 0 && !testHooks.namedTemporary && !UnnamedFilesUnsupported(errno)) return Fail(errno);
    if (fd_ < 0) {
        if (const int error = CreateTemporary(directory, mode, temporary_, fd_); error != 0) {
            temporary_.clear();
            return Fail(error);
        }
        pending_ = std::make_unique<PendingFile>(AT_FDCWD, temporary_);
    }
    if (target.exists)
        if (const int error = CopyOwnerAndMode(fd_, target.info); error != 0) return Fail(error);
    return true;
}

bool SafeFileWriter::Write(std::string_view bytes) {
    if (fd_ < 0) return Fail(EBADF);
    if (const int error = WriteAll(fd_, bytes); error != 0) return Fail(error);
    return true;
}

bool SafeFileWriter::Commit() {
    if (fd_ < 0) return Fail(EBADF);
    // The data reaches the disk before the name does, so that a crash leaves
    // the old file or the new one, never an empty one.
    if (!inPlace_ && ::fsync(fd_) != 0) return Fail(errno);
    // An unnamed file gets its temporary name only now, complete: a link
    // can replace the target in one step, a name cannot be given over one.
    if (!inPlace_ && temporary_.empty()) {
        const int error = UnguessableName(
            DirectoryPart(target_), temporary_,
            [&](const std::string& name) { return LinkUnnamedFile(fd_, AT_FDCWD, name); });
        if (error != 0) {
            temporary_.clear();
            return Fail(error);
        }
        pending_ = std::make_unique<PendingFile>(AT_FDCWD, temporary_);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) return Fail(errno);
    if (inPlace_) return true;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail(errno);
    temporary_.clear();
    pending_.reset();
    return true;
}

void SafeFileWriter::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    pending_.reset();
}

bool WriteFileSafely(const std::string& path, std::string_view bytes, std::string& error) {
    SafeFileWriter writer;
    const bool written = writer.Open(path) && writer.Write(bytes) && writer.Commit();
    if (!written) error = writer.Error();
    return written;
}

}  // namespace quillon
