#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "images/DiskImage.h"

namespace quillon::imagewrite {

// The FAT12 structures of a disk image held in memory, to change: its FAT
// entries (written to every copy of the FAT alike), its clusters and the
// entries of its directories. The image is one the disk reader lists without
// damage, so every chain followed here ends.
class FatVolume {
  public:
    FatVolume(std::string& image, const images::DiskImage::Layout& layout);

    static constexpr std::uint32_t EndOfChain = 0xFFF;
    static constexpr std::size_t EntryBytes = 32;

    std::uint32_t Fat(std::uint32_t cluster) const;
    void SetFat(std::uint32_t cluster, std::uint32_t value);
    std::uint32_t LastCluster() const { return lastCluster_; }
    std::uint64_t ClusterBytes() const { return clusterBytes_; }
    std::uint64_t ClusterOffset(std::uint32_t cluster) const;
    // Whether every cluster the FAT numbers lies inside the image.
    bool HoldsAllClusters() const;

    // The free clusters in order, at most count of them.
    std::vector<std::uint32_t> FreeClusters(std::size_t count) const;
    std::size_t FreeCount() const;
    // The clusters of the chain from first (none for 0).
    std::vector<std::uint32_t> Chain(std::uint32_t first) const;
    void FreeChain(std::uint32_t first);

    // The offsets in the image of the entries of the root directory, or of
    // the subdirectory whose chain starts at first.
    std::vector<std::uint64_t> RootEntries() const;
    std::vector<std::uint64_t> DirectoryEntries(std::uint32_t first) const;

    std::string& Image() { return image_; }

  private:
    std::string& image_;
    images::DiskImage::Layout layout_;
    std::uint64_t fatOffset_, fatBytes_, rootOffset_, dataOffset_, clusterBytes_;
    std::uint32_t lastCluster_;
};

// The 16-bit little-endian word at at.
std::uint32_t EntryWord(const std::string& image, std::uint64_t at);
void PutEntryWord(std::string& image, std::uint64_t at, std::uint32_t value);

}  // namespace quillon::imagewrite
