#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace quillon {

// The characters of a line collect in a small buffer of their own and reach
// PendingLine in bulk: most pieces are a few bytes long, and a string append
// of each would cost more than decoding it.
class LineBuffer {
  public:
    static constexpr std::size_t Size = 256;

    explicit LineBuffer(std::string& line) : line_(line) {}
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;

    // Room for at least n more characters.
    void Reserve(std::size_t n) {
        if (Size - used_ < n) Flush();
    }
    // The next free place, for up to Room() characters; Commit(n) keeps n.
    char* Free() { return bytes_ + used_; }
    std::size_t Room() const { return Size - used_; }
    void Commit(std::size_t n) { used_ += n; }

    void Put(char c) {
        Reserve(1);
        bytes_[used_++] = c;
    }
    void Put(std::string_view text) {
        if (text.size() > Size) {
            Flush();
            line_.append(text);
            return;
        }
        Reserve(text.size());
        std::memcpy(bytes_ + used_, text.data(), text.size());
        used_ += text.size();
    }
    // Copies all eight bytes of spelled, of which the first length count.
    void PutEight(const char* spelled, std::size_t length) {
        Reserve(8);
        std::memcpy(bytes_ + used_, spelled, 8);
        used_ += length;
    }
    void PutDecimal(std::uint32_t value) {
        Reserve(10);
        std::size_t digits = 1;
        for (std::uint32_t rest = value; rest >= 10; rest /= 10) ++digits;
        char* p = bytes_ + used_ + digits;
        do {
            *--p = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        used_ += digits;
    }
    // What was collected and not yet handed to the line.
    std::string_view View() const { return {bytes_, used_}; }
    void Clear() { used_ = 0; }
    // Hands what was collected to the line.
    void Flush() {
        line_.append(bytes_, used_);
        used_ = 0;
    }

  private:
    std::string& line_;
    std::size_t used_ = 0;
    char bytes_[Size];
};

}  // namespace quillon
