#pragma once

#include <cstdio>
#include <string_view>

namespace quillon {

class ListerReport;

// Standard output with every write checked. The C library buffers it, so a
// full disk or a closed pipe shows at any write or only at the final flush or
// close; the first error is kept, and nothing more is written after it.
class CheckedOutput {
  public:
    explicit CheckedOutput(std::FILE* stream) : stream_(stream) {}

    void Write(std::string_view bytes);
    // Flushes and closes the stream; false, after a failure told to report,
    // when anything that was written did not arrive.
    bool Close(ListerReport& report);
    std::FILE* Stream() const { return stream_; }
    // Whether a write failed: nothing more is written.
    bool Failed() const { return error_ != 0; }

  private:
    void Fail();

    std::FILE* stream_;
    int error_ = 0;
};

}  // namespace quillon
