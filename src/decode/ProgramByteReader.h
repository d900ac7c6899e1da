#pragma once

#include "shared/BufferedFile.h"

namespace quillon {

// Reads a tokenized program a byte at a time. A read past the end of the
// file, or one that fails, yields 0, so a cut-off program reads as if zero
// bytes followed. The decoder itself reads through a LookaheadReader.
class ProgramByteReader {
  public:
    explicit ProgramByteReader(BufferedFile& source) : source_(source) {}

    int ReadProgramByte() {
        const int byte = source_.Next();
        if (byte >= 0) return byte;
        ranOut_ = true;
        return 0;
    }
    // Words are stored low byte first.
    int ReadProgramWord() {
        const int low = ReadProgramByte();
        return low + 256 * ReadProgramByte();
    }

    // True once a byte was wanted after the last one: the zeros read instead
    // ended the program, which stopped before its end mark.
    bool RanOut() const { return ranOut_; }

  private:
    BufferedFile& source_;
    bool ranOut_ = false;
};

}  // namespace quillon
