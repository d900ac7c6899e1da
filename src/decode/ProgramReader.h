#pragma once

#include <array>
#include <cstring>
#include <string>

#include "../shared/BufferedFile.h"

namespace quillon {

// Reads a tokenized program. A read past the end of the file, or one that
// fails, yields 0, so a cut-off program reads as if zero bytes followed.
class ProgramReader {
  public:
    explicit ProgramReader(BufferedFile& source) : source_(source) {}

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

    // The bytes held now and not yet read, for a caller that takes a run of
    // them at once; Skip(to) then reads up to to.
    const unsigned char* Ahead() const { return source_.Ahead(); }
    const unsigned char* AheadEnd() const { return source_.AheadEnd(); }
    void Skip(const unsigned char* to) { source_.Skip(to); }

    // Appends every byte up to the next 0 (or the end of the data) and takes
    // the 0 as well.
    void AppendUpToZero(std::string& out) {
        if (!source_.ReadThrough([&out](const unsigned char* begin, const unsigned char* end) {
                const void* zero = std::memchr(begin, 0, static_cast<std::size_t>(end - begin));
                const unsigned char* stop = zero ? static_cast<const unsigned char*>(zero) : end;
                out.append(reinterpret_cast<const char*>(begin),
                           static_cast<std::size_t>(stop - begin));
                return stop;
            }))
            ranOut_ = true;
    }

    // True once a byte was wanted after the last one: the zeros read instead
    // ended the program, which stopped before its end mark.
    bool RanOut() const { return ranOut_; }

  private:
    BufferedFile& source_;
    bool ranOut_ = false;
};

}  // namespace quillon
