#include "WriteThroughListingArea.h"

#include <utility>

namespace quillon {

WriteThroughListingArea::WriteThroughListingArea(Writer write, Form form)
    : write_(std::move(write)), crLf_(form.crLf) {
    if (form.charset) utf8_.emplace(*form.charset);
}

void WriteThroughListingArea::SetText(std::string_view text) {
    Drop();
    listingBytes_ = 0;
    holding_ = true;
    if (!text.empty()) Append(text);
}

void WriteThroughListingArea::Drop() {
    buffer_.clear();
    // A 0x01 held back from the last block is dropped with it.
    if (utf8_) utf8_->Reset();
}

void WriteThroughListingArea::Append(std::string_view lines) {
    listingBytes_ += static_cast<std::int64_t>(lines.size());
    if (failed_) return;
    if (utf8_) {
        converted_.clear();
        utf8_->Convert(lines, converted_);
        lines = converted_;
    }
    Put(lines);
}

void WriteThroughListingArea::AppendRaw(std::string_view text) {
    if (failed_) return;
    buffer_.append(text);
    if (buffer_.size() >= (holding_ ? HoldAt : FlushAt)) Flush();
}

void WriteThroughListingArea::Put(std::string_view bytes) {
    if (!crLf_) {
        // A whole block of the decoder's goes out as it is, without a copy.
        if (!holding_ && buffer_.empty() && bytes.size() >= FlushAt / 2) {
            Write(bytes);
            return;
        }
        buffer_.append(bytes);
    } else {
        for (std::size_t start = 0; start < bytes.size();) {
            const std::size_t lf = bytes.find('\n', start);
            const std::size_t end = lf == std::string_view::npos ? bytes.size() : lf;
            buffer_.append(bytes.substr(start, end - start));
            if (lf == std::string_view::npos) break;
            buffer_.append("\r\n");
            start = lf + 1;
        }
    }
    if (buffer_.size() >= (holding_ ? HoldAt : FlushAt)) Flush();
}

void WriteThroughListingArea::Write(std::string_view bytes) {
    if (failed_) return;
    holding_ = false;
    writtenBytes_ += static_cast<std::int64_t>(bytes.size());
    if (!write_(bytes)) failed_ = true;
}

void WriteThroughListingArea::Flush() {
    if (!buffer_.empty()) Write(buffer_);
    buffer_.clear();
}

bool WriteThroughListingArea::Finish() {
    if (utf8_ && !failed_) {
        converted_.clear();
        utf8_->Finish(converted_);
        Put(converted_);
    }
    Flush();
    return !failed_;
}

}  // namespace quillon
