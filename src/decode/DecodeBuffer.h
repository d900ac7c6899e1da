#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "listing/ListingArea.h"

namespace quillon {

// The listing as the decoder writes it: lines gather in a block of their own
// and reach the listing area many at a time, so that a line of a dozen tokens
// costs no call and no string append of its own. The decoder writes through
// a plain pointer; a step of it writes at most Slack bytes, and asks for room
// only when fewer are left (past Limit()). Whatever happens to a load, the
// decoder hands over its last lines before it returns.
class DecodeBuffer {
  public:
    static constexpr std::size_t Size = 64 * 1024;
    static constexpr std::size_t Slack = 256;

    // Lines go to area, a line longer than half the block by way of pending
    // (which must be empty); with a null area they go nowhere, for a reading
    // that only walks through the lines.
    DecodeBuffer(ListingArea* area, std::string& pending)
        : area_(area), pending_(pending), bytes_(new char[Size]), lineStart_(bytes_.get()) {}
    DecodeBuffer(const DecodeBuffer&) = delete;
    DecodeBuffer& operator=(const DecodeBuffer&) = delete;

    // Where the first line is written.
    char* Begin() { return bytes_.get(); }
    // Writing at or before it leaves Slack bytes of room.
    const char* Limit() const { return bytes_.get() + (Size - Slack); }

    // Hands the finished lines to the area and moves the unfinished one, which
    // ends at to, to the front. Returns where writing goes on, with at least
    // Slack bytes of room.
    char* HandOver(char* to);
    // The line written up to to, its LF included, is finished. Returns where
    // the next one starts.
    char* EndLine(char* to) {
        if (spilled_) return EndSpilledLine(to);
        lineStart_ = to;
        return to;
    }

  private:
    char* EndSpilledLine(char* to);

    ListingArea* const area_;
    std::string& pending_;
    const std::unique_ptr<char[]> bytes_;
    char* lineStart_;       // where the unfinished line starts
    bool spilled_ = false;  // its first part waits in pending_
};

}  // namespace quillon
