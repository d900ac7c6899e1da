#include "LineAddresses.h"

namespace quillon {

void LineAddresses::Add(std::int64_t fileOffset, int lineNumber) {
    const Line line{fileOffset, lineNumber};
    if (numbers_.empty())
        early_.push_back(line);
    else
        Place(line);
}

void LineAddresses::SetSecondLine(int firstLink, std::int64_t fileOffset) {
    base_ = firstLink - fileOffset;
    numbers_.assign(Addresses, None);
    for (const Line& line : early_) Place(line);
    early_.clear();
}

void LineAddresses::Place(const Line& line) {
    const std::int64_t pointer = line.fileOffset + base_ - 1;
    // A line outside the 64 KB no pointer reaches.
    if (pointer < 0 || pointer >= Addresses) return;
    std::int32_t& entry = numbers_[static_cast<std::size_t>(pointer)];
    // Offsets grow in file order; the first line at an address keeps it.
    if (entry == None) entry = line.number;
}

std::optional<int> LineAddresses::LineAt(int pointer) const {
    if (numbers_.empty()) {
        const std::int64_t offset = pointer + 1 - base_;
        for (const Line& line : early_)
            if (line.fileOffset == offset) return line.number;
        return std::nullopt;
    }
    if (pointer < 0 || pointer >= Addresses) return std::nullopt;
    const std::int32_t number = numbers_[static_cast<std::size_t>(pointer)];
    if (number == None) return std::nullopt;
    return number;
}

}  // namespace quillon
