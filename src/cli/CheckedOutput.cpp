#include "CheckedOutput.h"

#include <cerrno>
#include <cstring>

#include "ListerReport.h"

namespace quillon {

void CheckedOutput::Write(std::string_view bytes) {
    if (error_ != 0) return;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) Fail();
}

bool CheckedOutput::Close(ListerReport& report) {
    errno = 0;
    if (std::fflush(stream_) != 0 || std::ferror(stream_)) Fail();
    errno = 0;
    if (std::fclose(stream_) != 0) Fail();
    if (error_ == 0) return true;
    report.Fail("write error", std::strerror(error_));
    return false;
}

void CheckedOutput::Fail() {
    if (error_ == 0) error_ = errno != 0 ? errno : EIO;
}

}  // namespace quillon
