#pragma once

#include <sys/types.h>

#include <string>

namespace quillon {

// A regular file made without a name (O_TMPFILE), written through its
// descriptor and given a name only once it is complete: until then no other
// process can open it or put a link in its place, and a process that dies,
// even by SIGKILL, leaves nothing behind.

// The new file in directory (a path, relative to dirFd or with AT_FDCWD),
// open for writing, with mode less the umask; -1 with errno set when it
// cannot be made. UnnamedFilesUnsupported(errno) then tells whether the
// system or the file system lacks them, so that a named file must serve.
int OpenUnnamedFile(int dirFd, const char* directory, mode_t mode);
bool UnnamedFilesUnsupported(int error);

// Gives the unnamed file fd the name (relative to dirFd, or a path with
// AT_FDCWD); 0, or the error: EEXIST when the name is taken, which is never
// replaced.
int LinkUnnamedFile(int fd, int dirFd, const std::string& name);

}  // namespace quillon
