#include "ListingArea.h"

#if defined(__linux__)
#include <sys/mman.h>

#include <cstdint>
#endif

namespace quillon {

namespace {

#if defined(__linux__)
// A listing of tens of megabytes is written once from start to end. In
// pages of 4 KB that is a page fault for every 4 KB, about a fifth of the
// whole run of quillon-list on such a file; asking for huge pages makes it
// one fault for every 2 MB where the system allows them. Only the whole 2 MB
// pages inside the string are named, and a refusal changes nothing.
void PreferHugePages(std::string& text) {
    constexpr std::uintptr_t Huge = std::uintptr_t{2} << 20;
    if (text.capacity() < 2 * Huge) return;
    const auto start = reinterpret_cast<std::uintptr_t>(text.data());
    const std::uintptr_t first = (start + Huge - 1) & ~(Huge - 1);
    const std::uintptr_t last = (start + text.capacity()) & ~(Huge - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);  // NOLINT
}
#else
void PreferHugePages(std::string&) {}
#endif

}  // namespace

void StringListingArea::Reserve(std::size_t bytes) {
    if (bytes <= text.capacity()) return;
    text.reserve(bytes);
    PreferHugePages(text);
}

}  // namespace quillon
