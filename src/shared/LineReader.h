#pragma once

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
};

}  // namespace quillon
