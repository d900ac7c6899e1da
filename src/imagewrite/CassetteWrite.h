#pragma once

#include <string>
#include <string_view>

namespace quillon::imagewrite {

// A file written to a cassette image (.CAS) held in memory, as MSX-BASIC
// writes it to tape: a tokenized program as CSAVE "NAME" does (its header
// block, ten bytes of 0xD3 and the 6-character name, then the program
// without its 0xFF and seven zeros), an ASCII listing as SAVE "CAS:NAME"
// does (ten bytes of 0xEA and the name, then the text in 256-byte blocks,
// the last filled up with 0x1A). Each block is behind the marker, at a
// multiple of 8, where the reader looks for it. A file of the name given
// is replaced where it stands on the tape; a new one is added at its end.
// Put and Remove return "" when done; otherwise why not, and the image is
// as it was. An image that the cassette reader finds damaged is refused
// whole; an empty one is a new tape.
class CassetteWrite {
  public:
    explicit CassetteWrite(std::string& image);

    const std::string& Refusal() const { return refusal_; }
    std::string Put(std::string_view name, std::string_view bytes);
    std::string Remove(std::string_view name);

  private:
    // The bytes from the header of the file named name up to the block
    // after its last, as [from, to); from == to when there is none.
    struct Extent {
        std::size_t from = 0, to = 0;
    };
    Extent Find(std::string_view name) const;

    std::string& image_;
    std::string refusal_;
};

// Why name cannot be a cassette file's name: longer than 6, empty, or with
// a control character; "" when it can.
std::string CassetteNameProblem(std::string_view name);

}  // namespace quillon::imagewrite
