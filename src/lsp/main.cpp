#include <malloc.h>
#include <unistd.h>

#include <csignal>

#include "ServerStreams.h"

int main() {
    // An editor that goes away closes the pipe: a write then fails, and the
    // server ends, instead of being killed by SIGPIPE in the middle of it.
    std::signal(SIGPIPE, SIG_IGN);
    // A listing's text passes through a few large strings (the message, the
    // JSON reader's, the document's): each is its own mapping, given back
    // whole when freed, instead of the heap growing to hold the largest
    // ever seen, which glibc's moving threshold would otherwise do.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    return quillon::ServeLanguage(STDIN_FILENO, STDOUT_FILENO);
}
