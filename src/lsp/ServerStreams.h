#pragma once

namespace quillon {

// Serves the protocol on two file descriptors (quillon-lsp: stdin and
// stdout) until the exit notification or the input's end; the process's
// exit status.
int ServeLanguage(int in, int out);

}  // namespace quillon
