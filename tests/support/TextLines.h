#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillon::test {

// The lines of a text file, cut the plain way: a line ends at LF, at a byte 0
// or at the end; every CR is dropped; a final LF makes no empty line after it.
inline std::vector<std::string> CutTextLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (const char c : bytes) {
        if (c == '\n' || c == '\0') {
            lines.push_back(line);
            line.clear();
            open = false;
        } else {
            open = true;
            if (c != '\r') line.push_back(c);
        }
    }
    if (open) lines.push_back(line);
    return lines;
}

// The listing an ASCII file shows: its lines, each ended by LF, without the
// lines that are only the end-of-file mark 0x1A.
inline std::string AsciiListingOf(std::string_view bytes) {
    std::string listing;
    for (const std::string& line : CutTextLines(bytes)) {
        if (line == "\x1A") continue;
        listing += line;
        listing += '\n';
    }
    return listing;
}

}  // namespace quillon::test
