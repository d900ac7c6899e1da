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
// lines that are only the end-of-file mark 0x1A, and without the padding at
// the end: from a line of only 0x1A on, when every line after it is empty or
// only 0x1A too.
inline std::string AsciiListingOf(std::string_view bytes) {
    std::vector<std::string> lines = CutTextLines(bytes);
    auto onlyMarks = [](const std::string& line) {
        return !line.empty() && line.find_first_not_of('\x1A') == std::string::npos;
    };
    std::size_t end = lines.size();
    for (std::size_t i = lines.size(); i > 0 && (lines[i - 1].empty() || onlyMarks(lines[i - 1]));
         --i)
        if (onlyMarks(lines[i - 1])) end = i - 1;
    std::string listing;
    for (std::size_t i = 0; i < end; ++i) {
        if (lines[i] == "\x1A") continue;
        listing += lines[i];
        listing += '\n';
    }
    return listing;
}

}  // namespace quillon::test
