#pragma once

// Changes made by hand to a 720 KB disk image as mformat lays it out: two
// FATs of 3 sectors from sector 1, the root directory of 112 entries from
// sector 7, cluster 2 (of two sectors) at sector 14.

#include <cstddef>
#include <string>

namespace quillon::test {

constexpr std::size_t FatAt = 512, RootAt = 7 * 512, DataAt = 14 * 512, ClusterBytes = 1024;

inline std::size_t ClusterAt(unsigned cluster) {
    return DataAt + (cluster - 2) * ClusterBytes;
}

// The FAT's 12-bit entry for cluster (the first FAT: the one that is read).
inline void SetFat(std::string& image, unsigned cluster, unsigned value) {
    const std::size_t at = FatAt + cluster * 3 / 2;
    auto lo = static_cast<unsigned char>(image[at]), hi = static_cast<unsigned char>(image[at + 1]);
    if (cluster % 2 == 0) {
        lo = value & 0xFF;
        hi = (hi & 0xF0) | (value >> 8);
    } else {
        lo = (lo & 0x0F) | ((value & 0x0F) << 4);
        hi = value >> 4;
    }
    image[at] = static_cast<char>(lo);
    image[at + 1] = static_cast<char>(hi);
}

inline void SetWord(std::string& image, std::size_t at, unsigned value) {
    image[at] = static_cast<char>(value & 0xFF);
    image[at + 1] = static_cast<char>(value >> 8);
}

// A 32-byte directory entry: the 11 bytes of its name (8 and 3, blank-padded),
// its attributes, its first cluster and its size.
inline void SetEntry(std::string& image, std::size_t at, const std::string& name11,
                     unsigned attributes, unsigned cluster, unsigned size) {
    image.replace(at, 32, std::string(32, '\0'));
    image.replace(at, 11, (name11 + std::string(11, ' ')).substr(0, 11));
    image[at + 11] = static_cast<char>(attributes);
    SetWord(image, at + 26, cluster);
    SetWord(image, at + 28, size & 0xFFFF);
    SetWord(image, at + 30, size >> 16);
}

}  // namespace quillon::test
