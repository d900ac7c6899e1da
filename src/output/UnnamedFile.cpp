#include "UnnamedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quillon {

int OpenUnnamedFile(int dirFd, const char* directory, mode_t mode) {
    // Linking one in goes through its /proc/self/fd link (linkat with
    // AT_EMPTY_PATH needs a privilege): without /proc it could never be named.
    if (::access("/proc/self/fd", X_OK) != 0) {
        errno = EOPNOTSUPP;
        return -1;
    }
    for (;;) {
        const int fd = ::openat(dirFd, directory, O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EINTR) return fd;
    }
}

bool UnnamedFilesUnsupported(int error) {
    // EISDIR: a kernel older than O_TMPFILE takes it for O_DIRECTORY alone.
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

int LinkUnnamedFile(int fd, int dirFd, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), dirFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    return errno;
}

}  // namespace quillon
