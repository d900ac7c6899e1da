#pragma once

#include <cstddef>
#include <cstdint>

#include "shared/BufferedFile.h"

namespace quillon {

// Gives the decoder the bytes of a tokenized program as a window in which
// the next Lookahead bytes can always be read without a check: a token and
// the run of characters before it are then taken with plain pointer reads.
//
// The window is the file's current block where enough of it is left. A
// block may end anywhere, even inside a constant; there its last bytes and
// the first ones of the next block are copied together into a small buffer,
// and reading goes back to the block as soon as the copied bytes of the old
// one are behind. After the end of the data the window reads as zeros, as
// ProgramByteReader does: they end the line, then the program.
class LookaheadReader {
  public:
    static constexpr std::ptrdiff_t Lookahead = 32;

    explicit LookaheadReader(BufferedFile& file) : file_(file) {}
    LookaheadReader(const LookaheadReader&) = delete;
    LookaheadReader& operator=(const LookaheadReader&) = delete;

    // The first byte; then Lookahead bytes from it can be read.
    const unsigned char* Start() { return Refill(nullptr); }
    // Where reading goes on from p, a place in the window or at its end, with
    // Lookahead bytes readable from there; cheap to ask when that holds.
    const unsigned char* Ensure(const unsigned char* p) {
        return end_ - p >= Lookahead ? p : Refill(p);
    }
    // The end of the window.
    const unsigned char* End() const { return end_; }

    // The offset in the file of p, a place in the window: the bytes taken
    // before it, as many as the file holds at most.
    std::int64_t Offset(const unsigned char* p) const {
        const unsigned char* const dataEnd = stitched_ ? stitchData_ : blockEnd_;
        const std::ptrdiff_t unread = (blockEnd_ - blockNext_) + (p < dataEnd ? dataEnd - p : 0);
        return file_.Offset() - unread;
    }
    // True when the bytes up to p reach past the end of the data: zeros
    // were taken in place of missing bytes.
    bool RanOut(const unsigned char* p) const {
        return ranOut_ || (stitched_ && atEnd_ && p > stitchData_);
    }

  private:
    const unsigned char* Refill(const unsigned char* p);

    static constexpr std::size_t StitchSize = 4 * Lookahead;

    BufferedFile& file_;
    const unsigned char* end_ = nullptr;  // the end of the window
    // The file's current block, which the reader has taken whole from the
    // file; blockNext_ is its first byte not yet in the window.
    const unsigned char* blockNext_ = nullptr;
    const unsigned char* blockEnd_ = nullptr;
    // Whether the window is stitch_, which holds bytes up to stitchData_;
    // from mapStart_ on they are those of the current block from mapBlock_
    // (mapStart_ is null when none are).
    bool stitched_ = false;
    const unsigned char* stitchData_ = nullptr;
    const unsigned char* mapStart_ = nullptr;
    const unsigned char* mapBlock_ = nullptr;
    bool atEnd_ = false;   // the file has no more bytes: zeros follow stitchData_
    bool ranOut_ = false;  // zeros were taken before the last refill
    unsigned char stitch_[StitchSize];
};

}  // namespace quillon
