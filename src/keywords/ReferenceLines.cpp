#include "ReferenceLines.h"

#include <charconv>
#include <cstring>
#include <limits>

namespace quillon {

void ReferenceLines::Show(const std::string& refs) {
    refs_ = &refs;
    starts_.clear();
    // Split as SplitReferenceList splits: every comma starts an item, except
    // a comma at the very end. A list box counts its items in an int.
    const char* const begin = refs.data();
    const char* const end = begin + refs.size();
    starts_.push_back(0);
    for (const char* p = begin; p != end;) {
        const auto* comma = static_cast<const char*>(std::memchr(p, ',', end - p));
        if (comma == nullptr || comma + 1 == end) break;
        if (starts_.size() == static_cast<std::size_t>(std::numeric_limits<int>::max())) break;
        p = comma + 1;
        starts_.push_back(static_cast<std::size_t>(p - begin));
    }
}

void ReferenceLines::Clear() {
    refs_ = nullptr;
    starts_.clear();
    starts_.shrink_to_fit();
}

std::string_view ReferenceLines::Text(std::size_t item) const {
    if (refs_ == nullptr || item >= starts_.size()) return {};
    const std::size_t start = starts_[item];
    const std::size_t comma = refs_->find(',', start);
    const std::size_t end = comma == std::string::npos ? refs_->size() : comma;
    return std::string_view(*refs_).substr(start, end - start);
}

std::uint32_t ReferenceLines::Number(std::size_t item) const {
    const std::string_view text = Text(item);
    std::uint32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

std::optional<std::size_t> ReferenceLines::Find(std::string_view text) const {
    for (std::size_t item = 0; item < Count(); ++item)
        if (Text(item) == text) return item;
    return std::nullopt;
}

std::optional<ReferenceStep> StepThroughReferences(const ReferenceLines& lines,
                                                   std::optional<std::size_t> chosen, int step,
                                                   std::optional<std::uint32_t> caretLine) {
    const auto count = static_cast<std::ptrdiff_t>(lines.Count());
    if (count == 0) return std::nullopt;
    const bool forward = step > 0;
    std::ptrdiff_t next = 0;
    if (chosen) {
        next = static_cast<std::ptrdiff_t>(*chosen) + (forward ? 1 : -1);
    } else if (!caretLine) {
        next = forward ? 0 : count - 1;
    } else if (forward) {
        next = count;
        for (std::ptrdiff_t i = 0; i < count; ++i)
            if (lines.Number(static_cast<std::size_t>(i)) >= *caretLine) {
                next = i;
                break;
            }
    } else {
        next = -1;
        for (std::ptrdiff_t i = count - 1; i >= 0; --i)
            if (lines.Number(static_cast<std::size_t>(i)) <= *caretLine) {
                next = i;
                break;
            }
    }
    if (next >= count) return ReferenceStep{0, true};
    if (next < 0) return ReferenceStep{static_cast<std::size_t>(count - 1), true};
    return ReferenceStep{static_cast<std::size_t>(next), false};
}

}  // namespace quillon
