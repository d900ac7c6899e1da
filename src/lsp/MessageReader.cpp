#include "MessageReader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

namespace quillon {

namespace {

constexpr std::size_t ChunkBytes = 64 * 1024;

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x | 0x20) == (y | 0x20);
           });
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The value of Content-Length: decimal digits only; none when it is no
// number or more than any body could be.
std::optional<std::size_t> LengthOf(std::string_view value) {
    if (value.empty() || value.size() > 15) return std::nullopt;
    std::size_t length = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        length = length * 10 + static_cast<std::size_t>(c - '0');
    }
    return length;
}

std::string Mebibytes(std::size_t bytes) {
    return std::to_string(bytes >> 20) + " MiB";
}

}  // namespace

MessageReader::MessageReader(ReadFunction read, std::size_t largestBody)
    : read_(std::move(read)), largestBody_(largestBody) {}

bool MessageReader::Fill() {
    if (ended_) return false;
    if (at_ > 0) {
        buffer_.erase(0, at_);
        at_ = 0;
    }
    const std::size_t held = buffer_.size();
    buffer_.resize(held + ChunkBytes);
    const std::size_t got = read_(buffer_.data() + held, ChunkBytes);
    buffer_.resize(held + std::min(got, ChunkBytes));
    if (got == 0) ended_ = true;
    return got > 0;
}

bool MessageReader::ReadLine(std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    for (;;) {
        const char* const begin = buffer_.data() + at_;
        const std::size_t held = buffer_.size() - at_;
        const std::size_t lf = std::string_view(begin, held).find('\n');
        const std::size_t take = lf == std::string_view::npos ? held : lf;
        if (!tooLong) {
            if (line.size() + take > LargestHeaderLine) {
                tooLong = true;
                line.clear();
            } else {
                line.append(begin, take);
            }
        }
        at_ += take;
        if (lf != std::string_view::npos) {
            ++at_;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
        if (!Fill()) return !line.empty() || tooLong;
    }
}

bool MessageReader::Skip(std::size_t count) {
    while (count > 0) {
        const std::size_t take = std::min(count, buffer_.size() - at_);
        at_ += take;
        count -= take;
        if (count > 0 && !Fill()) return false;
    }
    return true;
}

bool MessageReader::ReadBody(std::size_t count, std::string& body) {
    body.clear();
    body.reserve(count);
    while (body.size() < count) {
        const std::size_t take = std::min(count - body.size(), buffer_.size() - at_);
        body.append(buffer_, at_, take);
        at_ += take;
        if (body.size() < count && !Fill()) return false;
    }
    return true;
}

MessageReader::Frame MessageReader::Next() {
    Frame frame;
    std::optional<std::size_t> length;
    std::string fault;
    std::string line;
    bool header = false;  // a line of this message's header was read
    for (;;) {
        bool tooLong = false;
        if (!ReadLine(line, tooLong)) {
            if (!header) return frame;  // the stream ends between messages
            frame.kind = Frame::Kind::Error;
            frame.error = "the input ends inside a message's header";
            return frame;
        }
        if (line.empty() && !tooLong) {
            if (header) break;
            continue;  // blank lines between messages are passed over
        }
        header = true;
        if (tooLong) {
            fault = "a header line longer than " + std::to_string(LargestHeaderLine) + " bytes";
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            if (fault.empty()) fault = "a header line that is no \"Name: value\"";
            continue;
        }
        const std::string_view name = Trimmed(std::string_view(line).substr(0, colon));
        const std::string_view value = Trimmed(std::string_view(line).substr(colon + 1));
        if (SameLetters(name, "Content-Length")) {
            length = LengthOf(value);
            if (!length && fault.empty())
                fault = "a Content-Length that is no number: " + std::string(value.substr(0, 20));
        }
    }
    frame.kind = Frame::Kind::Error;
    if (!fault.empty()) {
        // Without a length that can be trusted the body cannot be told from
        // the next header; it is read as one, and refused there.
        if (length && !Skip(*length)) fault += ", and the input ends inside its body";
        frame.error = std::move(fault);
        return frame;
    }
    if (!length) {
        frame.error = "a message without Content-Length";
        return frame;
    }
    if (*length > largestBody_) {
        frame.error = "a message of " + std::to_string(*length) + " bytes, more than the " +
                      Mebibytes(largestBody_) + " taken";
        if (!Skip(*length)) frame.error += ", and the input ends inside it";
        return frame;
    }
    if (!ReadBody(*length, frame.body)) {
        frame.error = "the input ends inside a message's body";
        frame.body.clear();
        return frame;
    }
    frame.kind = Frame::Kind::Message;
    return frame;
}

}  // namespace quillon
