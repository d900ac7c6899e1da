#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace quillon::test {

using Bytes = std::vector<std::uint8_t>;

inline std::string ToString(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A tokenized program: the 0xFF header, each line as link, line number, body
// and 0, then the zero link. The links are those MSX-BASIC writes: each the
// memory address of the next line, the first line standing at firstLine.
inline std::string TokenizedProgramAt(int firstLine,
                                      std::initializer_list<std::pair<int, Bytes>> lines) {
    std::string out = "\xFF";
    int address = firstLine;
    for (const auto& [number, body] : lines) {
        address += 2 + 2 + static_cast<int>(body.size()) + 1;
        out += static_cast<char>(address & 0xFF);
        out += static_cast<char>(address >> 8);
        out += static_cast<char>(number & 0xFF);
        out += static_cast<char>(number >> 8);
        out += ToString(body);
        out += '\0';
    }
    out.append(2, '\0');
    return out;
}

// The same program loaded where MSX-BASIC usually keeps it.
inline std::string TokenizedProgram(std::initializer_list<std::pair<int, Bytes>> lines) {
    return TokenizedProgramAt(0x8001, lines);
}

}  // namespace quillon::test
