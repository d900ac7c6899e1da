#include "LookaheadReader.h"

#include <algorithm>
#include <cstring>

namespace quillon {

const unsigned char* LookaheadReader::Refill(const unsigned char* p) {
    // Past the bytes that came from the previous block: the rest of the
    // window is the current block's, read there again.
    if (stitched_ && mapStart_ != nullptr && p >= mapStart_) {
        p = mapBlock_ + (p - mapStart_);
        stitched_ = false;
        blockNext_ = end_ = blockEnd_;
        if (end_ - p >= Lookahead) return p;
    }

    // The bytes left in the window go to the front of stitch_, where the
    // next ones follow them. Where the bytes in stitch_ start to be copies of
    // the current block's is kept, so that reading can go back to the block.
    const unsigned char* const dataEnd = stitched_ ? stitchData_ : blockEnd_;
    const std::size_t kept = p < dataEnd ? static_cast<std::size_t>(dataEnd - p) : 0;
    if (p > dataEnd) ranOut_ = true;  // only once the data has ended
    const unsigned char* mapStart = nullptr;
    const unsigned char* mapBlock = nullptr;
    if (!stitched_) {
        mapStart = stitch_;
        mapBlock = p;
    }
    if (kept > 0) std::memmove(stitch_, p, kept);
    unsigned char* fill = stitch_ + kept;
    unsigned char* const full = stitch_ + StitchSize;
    for (;;) {
        const auto copied = std::min(full - fill, blockEnd_ - blockNext_);
        if (copied > 0) {
            if (mapStart == nullptr) {
                mapStart = fill;
                mapBlock = blockNext_;
            }
            std::memcpy(fill, blockNext_, static_cast<std::size_t>(copied));
            fill += copied;
            blockNext_ += copied;
        }
        if (fill == full) break;
        // The block is used up, and with it what was known of its bytes.
        mapStart = nullptr;
        if (!file_.HasMore()) {
            atEnd_ = true;
            break;
        }
        blockNext_ = file_.Ahead();
        blockEnd_ = file_.AheadEnd();
        file_.Skip(blockEnd_);
        if (fill == stitch_ && blockEnd_ - blockNext_ >= Lookahead) {
            // Nothing was left over: the new block is the window.
            stitched_ = false;
            p = blockNext_;
            blockNext_ = end_ = blockEnd_;
            return p;
        }
    }
    stitched_ = true;
    stitchData_ = fill;
    mapStart_ = mapStart;
    mapBlock_ = mapBlock;
    if (atEnd_) std::memset(fill, 0, static_cast<std::size_t>(full - fill));
    end_ = full;
    return stitch_;
}

}  // namespace quillon
