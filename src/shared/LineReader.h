#pragma once

#include <cstdint>
#include <string>

#include "BufferedFile.h"

namespace quillon {

// Cuts a byte stream into text lines the way MSX tools expect: a line ends at
// LF, at a byte 0 or at the end of the data; the end byte is consumed, and every
// CR is dropped wherever it stands, so CR LF and LF files read alike.
class LineReader {
  public:
    explicit LineReader(BufferedFile& source) : source_(source) {}

    // Reads the next line into line; false when the data had already ended
    // (or a read failed) before any byte of a new line.
    bool ReadLine(std::string& line);

  private:
    BufferedFile& source_;
    // Where the last search for LF ended and the LF it found (-1: none before
    // that end). Lines ended by 0 bytes between two LFs reuse it, instead of
    // each searching the rest of the block again.
    std::int64_t lfSearchedTo_ = 0;
    std::int64_t lfAt_ = -1;
};

}  // namespace quillon
