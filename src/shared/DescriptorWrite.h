#pragma once

#include <string_view>

namespace quillon {

// Writes all of bytes to the file descriptor fd, again after an interrupted
// or a short write: 0 when they are written, else the system's error number
// (EIO for a write that takes nothing).
int WriteAll(int fd, std::string_view bytes);

}  // namespace quillon
