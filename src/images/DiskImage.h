#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "MemberSource.h"

namespace quillon::images {

// An MSX-DOS floppy: 512-byte sectors, FAT12, the root directory and MSX-DOS 2
// subdirectories. The parameters come from the boot sector; when those are
// unusable, a 360 KB or 720 KB image is read with that disk's standard
// layout, and a notice says so.
class DiskImage : public MemberSource {
  public:
    // bytes must outlive the reader.
    explicit DiskImage(std::string_view bytes);
    MemberBytes Read(std::size_t index) const override;

    struct Layout {
        std::uint32_t clusterSectors = 0;
        std::uint32_t reservedSectors = 0;
        std::uint32_t fats = 0;
        std::uint32_t rootEntries = 0;
        std::uint32_t totalSectors = 0;
        std::uint32_t fatSectors = 0;
    };

  private:
    struct File {
        std::uint32_t firstCluster;
        std::uint32_t size;
    };
    struct Extracted {
        std::string bytes;
        std::string problem;
    };

    std::uint32_t Fat(std::uint32_t cluster) const;
    std::uint64_t ClusterOffset(std::uint32_t cluster) const;
    // Follows the chain from first, copying at most copyLimit of the size bytes.
    Extracted Extract(std::uint32_t first, std::uint64_t size, std::uint64_t copyLimit) const;
    // The whole chain of a subdirectory.
    Extracted DirectoryBytes(std::uint32_t first) const;
    void ListDirectory(std::string_view entries, const std::string& prefix, int depth,
                       std::vector<std::uint32_t>& openDirectories);

    std::string_view image_;
    Layout layout_;
    std::uint64_t fatOffset_ = 0, dataOffset_ = 0, clusterBytes_ = 0;
    std::uint32_t lastCluster_ = 0;
    std::vector<File> files_;
    std::unordered_set<std::uint32_t> listedDirectories_;  // by first cluster
};

// True when bytes begin with a boot sector whose parameters a FAT12 disk can
// have, or when a 360 KB or 720 KB image has the media mark at the FAT's start.
bool LooksLikeDisk(std::string_view head, std::uint64_t size);

}  // namespace quillon::images
