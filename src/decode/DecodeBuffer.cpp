#include "DecodeBuffer.h"

#include <cstring>
#include <string_view>

namespace quillon {

char* DecodeBuffer::HandOver(char* to) {
    char* const begin = bytes_.get();
    if (area_ == nullptr) {
        lineStart_ = begin;
        return begin;
    }
    if (lineStart_ != begin)
        area_->Append(std::string_view(begin, static_cast<std::size_t>(lineStart_ - begin)));
    const auto unfinished = static_cast<std::size_t>(to - lineStart_);
    if (unfinished > Size / 2) {
        // A line of tens of kilobytes (a long string or comment, or damage
        // that hides the end of the line) collects in pending_.
        pending_.append(lineStart_, unfinished);
        spilled_ = true;
        lineStart_ = begin;
        return begin;
    }
    if (lineStart_ != begin) std::memmove(begin, lineStart_, unfinished);
    lineStart_ = begin;
    return begin + unfinished;
}

char* DecodeBuffer::EndSpilledLine(char* to) {
    char* const begin = bytes_.get();
    // The lines before this one went to the area when it spilled.
    pending_.append(begin, static_cast<std::size_t>(to - begin));
    area_->Append(pending_);
    pending_.clear();
    spilled_ = false;
    lineStart_ = begin;
    return begin;
}

}  // namespace quillon
