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
        return byte < 0 ? 0 : byte;
    }
    // Words are stored low byte first.
    int ReadProgramWord() {
        const int low = ReadProgramByte();
        return low + 256 * ReadProgramByte();
    }

    // The bytes held now and not yet read, for a caller that takes a run of
    // them at once; Skip(to) then reads up to to.
    const unsigned char* Ahead() const { return source_.pos_; }
    const unsigned char* AheadEnd() const { return source_.end_; }
    void Skip(const unsigned char* to) { source_.pos_ = to; }

    // Appends every byte up to the next 0 (or the end of the data) and takes
    // the 0 as well.
    void AppendUpToZero(std::string& out) {
        for (;;) {
            const unsigned char* start = source_.pos_;
            const auto left = static_cast<std::size_t>(source_.end_ - start);
            const void* zero = std::memchr(start, 0, left);
            const unsigned char* stop =
                zero ? static_cast<const unsigned char*>(zero) : source_.end_;
            out.append(reinterpret_cast<const char*>(start),
                       static_cast<std::size_t>(stop - start));
            if (zero) {
                source_.pos_ = stop + 1;
                return;
            }
            source_.pos_ = stop;
            if (!source_.Refill()) return;
        }
    }

  private:
    BufferedFile& source_;
};

}  // namespace quillon
