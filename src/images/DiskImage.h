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
    // bytes must outlive the reader; the directories read are charged to budget.
    DiskImage(std::string_view bytes, UnpackBudget& budget);
    MemberBytes Read(std::size_t index) const override;

    // The disk parameters of a boot sector, in 512-byte sectors.
    struct Layout {
        std::uint32_t clusterSectors = 0;
        std::uint32_t reservedSectors = 0;
        std::uint32_t fats = 0;
        std::uint32_t rootEntries = 0;
        std::uint32_t totalSectors = 0;
        std::uint32_t fatSectors = 0;

        std::uint64_t RootSectors() const { return (rootEntries * 32ull + 511) / 512; }
        std::uint64_t DataStartSector() const {
            return static_cast<std::uint64_t>(reservedSectors) +
                   static_cast<std::uint64_t>(fats) * fatSectors + RootSectors();
        }
        std::uint64_t ClusterCount() const {
            return (totalSectors - DataStartSector()) / clusterSectors;
        }
    };
    // The layout the reader takes for bytes: the boot sector's, or a standard
    // 360 KB or 720 KB disk's by the image's size (with the notice that says
    // so); the error when neither serves.
    struct ReadLayout {
        Layout layout;
        std::string notice;
        std::string error;
    };
    static ReadLayout LayoutOf(std::string_view bytes);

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
    // The whole chain of a subdirectory, its clusters given to it as it goes:
    // a cluster that holds something already ends it, with the problem.
    Extracted DirectoryBytes(std::uint32_t first, const std::string& name);
    // Gives the clusters that a file of size bytes from first needs (a sound
    // chain) to name; 0, or the first of them that holds something already,
    // when none is given.
    std::uint32_t Claim(std::uint32_t first, std::uint64_t size, const std::string& name);
    // "cluster N, which holds NAME" for a cluster that is held.
    std::string Holding(std::uint32_t cluster) const;
    void ListDirectory(std::string_view entries, const std::string& prefix, int depth,
                       std::vector<std::uint32_t>& openDirectories);

    std::string_view image_;
    Layout layout_;
    std::uint64_t fatOffset_ = 0, dataOffset_ = 0, clusterBytes_ = 0;
    std::uint32_t lastCluster_ = 0;
    std::vector<File> files_;
    std::unordered_set<std::uint32_t> listedDirectories_;  // by first cluster
    // A cluster belongs to one file or directory: each is read for the first
    // that reaches it, so that all the files of a disk add up to no more than
    // the disk (which the budget counted when it was unpacked), however many
    // directory entries point at one chain. For each cluster, 0 or 1 + the
    // index of its holder's name.
    std::vector<std::uint32_t> holder_;
    std::vector<std::string> holders_;
    std::size_t aliases_ = 0;  // entries that name a file listed already
    std::string firstAlias_;   // and what the first of them is
    UnpackBudget& budget_;
};

// True when bytes begin with a boot sector whose parameters a FAT12 disk can
// have, or when a 360 KB or 720 KB image has the media mark at the FAT's start.
bool LooksLikeDisk(std::string_view head, std::uint64_t size);

}  // namespace quillon::images
