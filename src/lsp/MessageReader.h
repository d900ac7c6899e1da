#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace quillon {

// Reads the messages of the Language Server Protocol's base protocol from a
// byte stream: a header of "Name: value" lines ended by CR LF, an empty
// line, then Content-Length bytes of body. A header that cannot be read, or
// a body larger than the reader takes, is an error the server answers; the
// reader then goes on with what follows, and never holds more than the
// largest message it takes.
class MessageReader {
  public:
    // Fills at most size bytes at buffer, and gives their count; 0 at the
    // stream's end.
    using ReadFunction = std::function<std::size_t(char* buffer, std::size_t size)>;

    // A body above this is refused: a listing of 16 MB, as JSON, fits.
    static constexpr std::size_t DefaultLargestBody = 64u << 20;
    // A header line above this is refused without being kept.
    static constexpr std::size_t LargestHeaderLine = 4096;

    explicit MessageReader(ReadFunction read, std::size_t largestBody = DefaultLargestBody);

    struct Frame {
        enum class Kind { Message, Error, End };
        Kind kind = Kind::End;
        std::string body;   // Message: the body as sent
        std::string error;  // Error: what was wrong, in a few words
    };
    // The next message, an error about the bytes read for it, or the end.
    Frame Next();

  private:
    bool Fill();
    // One header line without its CR LF; false at the stream's end. A line
    // too long is cut to nothing and tooLong set.
    bool ReadLine(std::string& line, bool& tooLong);
    // Passes over count bytes of body without keeping them; false when the
    // stream ends first.
    bool Skip(std::size_t count);
    bool ReadBody(std::size_t count, std::string& body);

    ReadFunction read_;
    std::size_t largestBody_;
    std::string buffer_;
    std::size_t at_ = 0;  // the next byte of buffer_ to take
    bool ended_ = false;
};

}  // namespace quillon
