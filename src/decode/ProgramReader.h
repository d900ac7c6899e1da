#pragma once

#include "../shared/BufferedFile.h"

namespace quillon {

// Reads a tokenized program. A read past the end of the file, or one that
// fails, yields 0, so a cut-off program reads as if zero bytes followed.
class ProgramReader {
  public:
    explicit ProgramReader(BufferedFile& source) : source_(source) {}

    int ReadProgramByte() {
        const int byte = source_.Next();
        return byte < 0 ? 0 : byte;
    }
    // Words are stored low byte first.
    int ReadProgramWord() {
        const int low = ReadProgramByte();
        return low + 256 * ReadProgramByte();
    }

  private:
    BufferedFile& source_;
};

}  // namespace quillon
