#include "LineAddresses.h"

#include <algorithm>

namespace quillon {

std::optional<int> LineAddresses::LineAt(int pointer) const {
    const std::int64_t offset = pointer + 1 - base_;
    const auto found = std::lower_bound(
        lines_.begin(), lines_.end(), offset,
        [](const Line& line, std::int64_t wanted) { return line.fileOffset < wanted; });
    if (found == lines_.end() || found->fileOffset != offset) return std::nullopt;
    return found->number;
}

}  // namespace quillon
