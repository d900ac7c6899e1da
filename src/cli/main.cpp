#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "ListerCommand.h"
#include "output/PendingFiles.h"

int main(int argc, char** argv) {
    // Started with stdin, stdout or stderr closed, the next file opened would
    // take that number, and the listing or a message would go into it. A
    // read-only /dev/null holds the place: writes to it still fail (EBADF),
    // as they do on the closed descriptor, and are reported as such.
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) < 0 && ::open("/dev/null", O_RDONLY) != fd) return 1;
    quillon::RemovePendingFilesOnSignals();
    return quillon::RunLister(argc, argv, stdout, stderr);
}
