#include "FatVolume.h"

namespace quillon::imagewrite {

namespace {

constexpr std::uint64_t SectorBytes = 512;

}  // namespace

std::uint32_t EntryWord(const std::string& image, std::uint64_t at) {
    return static_cast<std::uint8_t>(image[at]) | static_cast<std::uint8_t>(image[at + 1]) << 8;
}

void PutEntryWord(std::string& image, std::uint64_t at, std::uint32_t value) {
    image[at] = static_cast<char>(value & 0xFF);
    image[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

FatVolume::FatVolume(std::string& image, const images::DiskImage::Layout& layout)
    : image_(image), layout_(layout) {
    fatOffset_ = layout.reservedSectors * SectorBytes;
    fatBytes_ = layout.fatSectors * SectorBytes;
    dataOffset_ = layout.DataStartSector() * SectorBytes;
    rootOffset_ = dataOffset_ - layout.RootSectors() * SectorBytes;
    clusterBytes_ = layout.clusterSectors * SectorBytes;
    lastCluster_ = static_cast<std::uint32_t>(layout.ClusterCount() + 1);
}

std::uint32_t FatVolume::Fat(std::uint32_t cluster) const {
    // Two 12-bit numbers in three bytes, the even cluster in the low bits.
    const std::uint32_t pair = EntryWord(image_, fatOffset_ + cluster * 3ull / 2);
    return (cluster & 1) != 0 ? pair >> 4 : pair & 0xFFF;
}

void FatVolume::SetFat(std::uint32_t cluster, std::uint32_t value) {
    for (std::uint32_t fat = 0; fat < layout_.fats; ++fat) {
        const std::uint64_t at = fatOffset_ + fat * fatBytes_ + cluster * 3ull / 2;
        std::uint32_t pair = EntryWord(image_, at);
        pair = (cluster & 1) != 0 ? (pair & 0x000F) | (value << 4) : (pair & 0xF000) | value;
        PutEntryWord(image_, at, pair);
    }
}

std::uint64_t FatVolume::ClusterOffset(std::uint32_t cluster) const {
    return dataOffset_ + (cluster - 2ull) * clusterBytes_;
}

bool FatVolume::HoldsAllClusters() const {
    return ClusterOffset(lastCluster_) + clusterBytes_ <= image_.size();
}

std::vector<std::uint32_t> FatVolume::FreeClusters(std::size_t count) const {
    std::vector<std::uint32_t> free;
    for (std::uint32_t c = 2; c <= lastCluster_ && free.size() < count; ++c)
        if (Fat(c) == 0) free.push_back(c);
    return free;
}

std::size_t FatVolume::FreeCount() const {
    std::size_t free = 0;
    for (std::uint32_t c = 2; c <= lastCluster_; ++c)
        if (Fat(c) == 0) ++free;
    return free;
}

std::vector<std::uint32_t> FatVolume::Chain(std::uint32_t first) const {
    std::vector<std::uint32_t> chain;
    // The reader found every chain sound; the bound only keeps a mistake
    // from running for ever.
    for (std::uint32_t c = first; c >= 2 && c <= lastCluster_ && chain.size() <= lastCluster_;
         c = Fat(c))
        chain.push_back(c);
    return chain;
}

void FatVolume::FreeChain(std::uint32_t first) {
    for (const std::uint32_t c : Chain(first)) SetFat(c, 0);
}

std::vector<std::uint64_t> FatVolume::RootEntries() const {
    std::vector<std::uint64_t> entries;
    for (std::uint32_t n = 0; n < layout_.rootEntries; ++n)
        entries.push_back(rootOffset_ + n * EntryBytes);
    return entries;
}

std::vector<std::uint64_t> FatVolume::DirectoryEntries(std::uint32_t first) const {
    std::vector<std::uint64_t> entries;
    for (const std::uint32_t c : Chain(first))
        for (std::uint64_t at = 0; at < clusterBytes_; at += EntryBytes)
            entries.push_back(ClusterOffset(c) + at);
    return entries;
}

}  // namespace quillon::imagewrite
