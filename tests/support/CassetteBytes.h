#pragma once

// Cassette images built byte by byte: blocks behind the marker at multiples
// of 8, headers of ten type bytes and a 6-character name.

#include <string>

namespace quillon::test {

inline const std::string CassetteMarker = "\x1F\xA6\xDE\xBA\xCC\x13\x7D\x74";

class Cassette {
  public:
    // A block: zeros up to a multiple of 8, the marker, the bytes.
    Cassette& Block(const std::string& bytes) {
        image_.append((8 - image_.size() % 8) % 8, '\0');
        image_ += CassetteMarker + bytes;
        return *this;
    }
    Cassette& Header(char type, const std::string& name) {
        return Block(std::string(10, type) + (name + "      ").substr(0, 6));
    }
    // A listing in 256-byte blocks, the last filled with 0x1A after the text.
    Cassette& AsciiBlocks(const std::string& text) {
        std::string rest = text + '\x1A';
        while (!rest.empty()) {
            std::string block = rest.substr(0, 256);
            rest.erase(0, block.size());
            block.resize(256, '\x1A');
            Block(block);
        }
        return *this;
    }
    const std::string& Bytes() const { return image_; }

  private:
    std::string image_;
};

// A tokenized program as a cassette keeps it: without its 0xFF and with a few
// zeros after it, up to the next marker at a multiple of 8.
inline std::string TapeProgram(const std::string& program) {
    std::string block = program.substr(1) + std::string(7, '\0');
    block.resize((block.size() + 7) / 8 * 8, '\0');
    return block;
}

}  // namespace quillon::test
