#include <malloc.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string_view>

#include "ServerStreams.h"

namespace {

constexpr std::string_view Usage =
    "usage: quillon-lsp [--help | --version]\n"
    "\n"
    "A language server for MSX-BASIC listings: a text editor starts it and\n"
    "speaks the Language Server Protocol to it on standard input and output.\n"
    "See quillon-lsp(1) for the editors' set-up and the initialization options.\n";

}  // namespace

int main(int argc, char** argv) {
    // An editor starts the server with no arguments; a person who types the
    // name with one wants to know what it is, not a server waiting on a
    // terminal for JSON-RPC.
    if (argc > 1) {
        const std::string_view arg = argv[1];
        if (argc == 2 && (arg == "--help" || arg == "-h")) {
            std::fwrite(Usage.data(), 1, Usage.size(), stdout);
            return 0;
        }
        if (argc == 2 && arg == "--version") {
            std::printf("quillon-lsp %s\n", QUILLON_LSP_VERSION);
            return 0;
        }
        std::fprintf(stderr, "quillon-lsp: %s: no such option\nTry 'quillon-lsp --help'.\n",
                     argv[argc == 2 ? 1 : 2]);
        return 2;
    }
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
