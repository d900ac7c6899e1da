#pragma once

#include <cstdint>
#include <vector>

#include "keywords/ProgramCodes.h"
#include "program/CrunchedLine.h"

namespace quillon {

// The line references of one crunched line as RENUM finds them: every line
// number (0x0E) and line pointer (0x0D) outside strings, DATA and comments,
// whatever keyword it follows. The ROM's scan (from 0x54F7 in MSX-BASIC 1.0)
// leaves one alone: the 0 of ERROR GOTO 0, which ends error trapping and
// names no line; its "skip spaces" reading (CHRGTB) lets blanks stand
// between ERROR, GOTO and the number.
class LineReferences {
  public:
    // Reads the line at bytes, with 16 readable bytes after its 0; the end
    // of the line, or null for invalid data (0xFF and a byte below 0x80).
    const unsigned char* Read(const unsigned char* bytes) {
        bytes_ = bytes;
        refs_.clear();
        return ReadCrunchedLine(bytes, *this);
    }
    // Where each stands in the line: ref.at is its code's place.
    const std::vector<LineNumberRef>& Found() const { return refs_; }

    void AnyLineNumber(const LineNumberRef& ref) {
        if (!ref.pointer && ref.value == 0 && FollowsErrorGoto(ref.at)) return;
        refs_.push_back(ref);
    }
    void LineNumber(const LineNumberRef&) {}
    void Name(const NameRef&) {}
    void Letters(const LetterRange&) {}

  private:
    bool FollowsErrorGoto(std::uint32_t at) const {
        std::uint32_t i = at;
        auto previous = [&]() -> int {
            while (i > 0 && bytes_[i - 1] == ' ') --i;
            return i == 0 ? -1 : bytes_[--i];
        };
        return previous() == codes::Goto && previous() == codes::Error;
    }

    const unsigned char* bytes_ = nullptr;
    std::vector<LineNumberRef> refs_;
};

}  // namespace quillon
