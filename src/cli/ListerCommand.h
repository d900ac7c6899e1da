#pragma once

#include <cstdio>

namespace quillon {

// quillon-list: prints the listing, the cross-reference or the counts of
// MSX-BASIC programs, lists and extracts images, tokenizes listings. Returns
// the exit status: 0, 1 when a file failed to load or the output could not
// be written, 2 for a usage error. Closes out, so that an error that shows
// only then is reported too.
int RunLister(int argc, char** argv, std::FILE* out, std::FILE* err);

}  // namespace quillon
