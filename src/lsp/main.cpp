#include <unistd.h>

#include <csignal>

#include "ServerStreams.h"

int main() {
    // An editor that goes away closes the pipe: a write then fails, and the
    // server ends, instead of being killed by SIGPIPE in the middle of it.
    std::signal(SIGPIPE, SIG_IGN);
    return quillon::ServeLanguage(STDIN_FILENO, STDOUT_FILENO);
}
