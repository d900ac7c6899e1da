#include "DiskImage.h"

#include <algorithm>
#include <optional>

#include "shared/ProgramKind.h"

namespace quillon::images {

namespace {

constexpr std::uint64_t SectorBytes = 512;
constexpr std::uint64_t EntryBytes = 32;
constexpr int MaxDirectoryDepth = 32;

constexpr std::uint8_t AttrVolume = 0x08, AttrDirectory = 0x10, AttrLongName = 0x0F;

struct StandardDisk {
    std::uint64_t bytes;
    const char* name;
    DiskImage::Layout layout;
};
// The two layouts MSX-DOS formats most; emulators fall back on them too.
constexpr StandardDisk StandardDisks[] = {
    {737280, "720 KB", {2, 1, 2, 112, 1440, 3}},
    {368640, "360 KB", {2, 1, 2, 112, 720, 2}},
};

std::uint32_t Word(std::string_view b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
}

std::string Num(std::uint64_t n) {
    return std::to_string(n);
}

// The layout the boot sector describes, or why it cannot be used.
std::optional<DiskImage::Layout> BootSectorLayout(std::string_view head, std::string& why) {
    if (head.size() < SectorBytes) {
        why = "the image is shorter than one sector";
        return std::nullopt;
    }
    const std::uint32_t sectorBytes = Word(head, 11);
    DiskImage::Layout l;
    l.clusterSectors = static_cast<std::uint8_t>(head[13]);
    l.reservedSectors = Word(head, 14);
    l.fats = static_cast<std::uint8_t>(head[16]);
    l.rootEntries = Word(head, 17);
    l.totalSectors = Word(head, 19);
    l.fatSectors = Word(head, 22);
    const std::uint32_t spc = l.clusterSectors;
    if (sectorBytes != SectorBytes)
        why = "bytes per sector " + Num(sectorBytes);
    else if (spc == 0 || (spc & (spc - 1)) != 0)
        why = "sectors per cluster " + Num(spc);
    else if (l.reservedSectors == 0)
        why = "no reserved sector";
    else if (l.fats == 0 || l.fats > 2)
        why = "number of FATs " + Num(l.fats);
    else if (l.rootEntries == 0)
        why = "no root directory entries";
    else if (l.fatSectors == 0)
        why = "no sectors per FAT";
    else if (l.DataStartSector() >= l.totalSectors)
        why = "total sectors " + Num(l.totalSectors) + " leave no room for data";
    else if (l.ClusterCount() > 4084)
        why = Num(l.ClusterCount()) + " clusters, more than FAT12 numbers";
    else if (l.fatSectors * SectorBytes < (l.ClusterCount() + 2) * 3 / 2 + 1)
        why = "a FAT of " + Num(l.fatSectors) + " sectors, too small for " + Num(l.ClusterCount()) +
              " clusters";
    if (!why.empty()) return std::nullopt;
    return l;
}

const StandardDisk* StandardDiskOfSize(std::uint64_t size) {
    for (const StandardDisk& disk : StandardDisks)
        if (disk.bytes == size) return &disk;
    return nullptr;
}

}  // namespace

bool LooksLikeDisk(std::string_view head, std::uint64_t size) {
    if (head.size() < SectorBytes + 3) return false;
    const auto byte = [&head](std::size_t at) { return static_cast<std::uint8_t>(head[at]); };
    std::string why;
    if ((byte(0) == 0xEB || byte(0) == 0xE9) && BootSectorLayout(head, why)) return true;
    // Boot sectors without parameters are common; the FAT still starts with
    // the media byte and two 0xFF.
    return StandardDiskOfSize(size) != nullptr && byte(512) >= 0xF8 && byte(513) == 0xFF &&
           byte(514) == 0xFF;
}

DiskImage::ReadLayout DiskImage::LayoutOf(std::string_view bytes) {
    ReadLayout out;
    std::string why;
    if (const std::optional<Layout> layout = BootSectorLayout(bytes, why)) {
        out.layout = *layout;
    } else if (const StandardDisk* disk = StandardDiskOfSize(bytes.size())) {
        out.layout = disk->layout;
        out.notice = "the boot sector holds no usable disk parameters (" + why +
                     "); read as a standard " + disk->name + " disk";
    } else {
        out.error = "the boot sector holds no usable disk parameters (" + why + "), and " +
                    Num(bytes.size()) + " bytes is not the size of a 360 KB or 720 KB disk";
    }
    return out;
}

DiskImage::DiskImage(std::string_view bytes, UnpackBudget& budget)
    : image_(bytes), budget_(budget) {
    const ReadLayout read = LayoutOf(bytes);
    if (!read.error.empty()) {
        error_ = read.error;
        return;
    }
    layout_ = read.layout;
    if (!read.notice.empty()) notices_.push_back(read.notice);
    fatOffset_ = layout_.reservedSectors * SectorBytes;
    dataOffset_ = layout_.DataStartSector() * SectorBytes;
    clusterBytes_ = layout_.clusterSectors * SectorBytes;
    lastCluster_ = static_cast<std::uint32_t>(layout_.ClusterCount() + 1);
    const std::uint64_t fatEnd = fatOffset_ + (lastCluster_ + 1ull) * 3 / 2 + 1;
    const std::uint64_t rootOffset = dataOffset_ - layout_.RootSectors() * SectorBytes;
    const std::uint64_t rootEnd = rootOffset + layout_.rootEntries * EntryBytes;
    if (fatEnd > image_.size() || rootEnd > image_.size()) {
        error_ = "the image is truncated: it ends at " + Num(image_.size()) +
                 " bytes, inside its " + (fatEnd > image_.size() ? "FAT" : "root directory");
        return;
    }
    holder_.assign(lastCluster_ + 1, 0);
    std::vector<std::uint32_t> openDirectories;
    ListDirectory(image_.substr(rootOffset, rootEnd - rootOffset), "", 0, openDirectories);
    if (aliases_ > 0)
        TellUnread(Num(aliases_) + (aliases_ == 1 ? " file starts" : " files start") +
                   " in the clusters of a file listed before (the first: " + firstAlias_ +
                   "): a cluster belongs to one file, so the disk is damaged; " +
                   (aliases_ == 1 ? "it is" : "they are") + " not listed");
}

std::string DiskImage::Holding(std::uint32_t cluster) const {
    return "cluster " + Num(cluster) + ", which holds " + holders_.at(holder_[cluster] - 1);
}

std::uint32_t DiskImage::Claim(std::uint32_t first, std::uint64_t size, const std::string& name) {
    const std::uint64_t needed = (size + clusterBytes_ - 1) / clusterBytes_;
    // Extract has found the chain sound: it has the clusters, without a loop.
    std::uint32_t cluster = first;
    for (std::uint64_t n = 0; n < needed; ++n, cluster = Fat(cluster))
        if (holder_[cluster] != 0) return cluster;
    holders_.push_back(name);
    cluster = first;
    for (std::uint64_t n = 0; n < needed; ++n, cluster = Fat(cluster))
        holder_[cluster] = static_cast<std::uint32_t>(holders_.size());
    return 0;
}

std::uint32_t DiskImage::Fat(std::uint32_t cluster) const {
    // Two 12-bit numbers in three bytes, the even cluster in the low bits.
    const std::size_t at = fatOffset_ + cluster * 3ull / 2;
    const std::uint32_t pair = Word(image_, at);
    return (cluster & 1) != 0 ? pair >> 4 : pair & 0xFFF;
}

std::uint64_t DiskImage::ClusterOffset(std::uint32_t cluster) const {
    return dataOffset_ + (cluster - 2ull) * clusterBytes_;
}

DiskImage::Extracted DiskImage::Extract(std::uint32_t first, std::uint64_t size,
                                        std::uint64_t copyLimit) const {
    Extracted out;
    if (size == 0) return out;
    const std::uint64_t needed = (size + clusterBytes_ - 1) / clusterBytes_;
    const std::string range = " (clusters 2-" + Num(lastCluster_) + ")";
    if (first < 2 || first > lastCluster_) {
        out.problem = "its first cluster " + Num(first) + " is outside the disk" + range;
        return out;
    }
    std::vector<bool> seen(lastCluster_ + 1);
    std::uint32_t cluster = first;
    for (std::uint64_t n = 0;; ++n) {
        if (seen[cluster]) {
            out.problem = "its cluster chain loops back to cluster " + Num(cluster);
            return out;
        }
        seen[cluster] = true;
        const std::uint64_t done = n * clusterBytes_;
        const std::uint64_t part = std::min(clusterBytes_, size - done);
        const std::uint64_t offset = ClusterOffset(cluster);
        if (offset + part > image_.size()) {
            out.problem = "the image is truncated: it ends at " + Num(image_.size()) +
                          " bytes, before the end of cluster " + Num(cluster);
            return out;
        }
        if (done < copyLimit)
            out.bytes.append(image_.substr(offset, std::min(part, copyLimit - done)));
        if (n + 1 == needed) return out;
        const std::uint32_t next = Fat(cluster);
        if (next >= 0xFF8) {
            out.problem = "its size of " + Num(size) + " bytes is beyond its cluster chain (" +
                          Num(n + 1) + " clusters, " + Num(done + clusterBytes_) + " bytes)";
            return out;
        }
        if (next == 0) {
            out.problem =
                "its cluster chain reaches cluster " + Num(cluster) + ", which the FAT marks free";
            return out;
        }
        if (next == 0xFF7) {
            out.problem =
                "its cluster chain reaches cluster " + Num(cluster) + ", which the FAT marks bad";
            return out;
        }
        if (next < 2 || next > lastCluster_) {
            out.problem = "its cluster chain leaves the disk: cluster " + Num(cluster) +
                          " points to " + Num(next) + range;
            return out;
        }
        cluster = next;
    }
}

DiskImage::Extracted DiskImage::DirectoryBytes(std::uint32_t first, const std::string& name) {
    // A directory's size is its chain: follow it to the end mark.
    Extracted out;
    if (first < 2 || first > lastCluster_) {
        out.problem = "its first cluster " + Num(first) + " is outside the disk";
        return out;
    }
    std::vector<bool> seen(lastCluster_ + 1);
    holders_.push_back(name);
    for (std::uint32_t cluster = first;;) {
        if (seen[cluster]) {
            out.problem = "its cluster chain loops back to cluster " + Num(cluster);
            return out;
        }
        seen[cluster] = true;
        if (holder_[cluster] != 0) {
            out.problem = "its cluster chain reaches " + Holding(cluster);
            return out;
        }
        holder_[cluster] = static_cast<std::uint32_t>(holders_.size());
        const std::uint64_t offset = ClusterOffset(cluster);
        if (offset + clusterBytes_ > image_.size()) {
            out.problem = "the image is truncated: it ends at " + Num(image_.size()) +
                          " bytes, before the end of cluster " + Num(cluster);
            return out;
        }
        out.bytes.append(image_.substr(offset, clusterBytes_));
        const std::uint32_t next = Fat(cluster);
        if (next >= 0xFF8) return out;
        if (next < 2 || next > lastCluster_) {
            out.problem = "its cluster chain leaves the disk: cluster " + Num(cluster) +
                          " points to " + Num(next);
            return out;
        }
        cluster = next;
    }
}

void DiskImage::ListDirectory(std::string_view entries, const std::string& prefix, int depth,
                              std::vector<std::uint32_t>& openDirectories) {
    for (std::size_t at = 0; at + EntryBytes <= entries.size(); at += EntryBytes) {
        const std::string_view entry = entries.substr(at, EntryBytes);
        const auto first = static_cast<std::uint8_t>(entry[0]);
        const auto attributes = static_cast<std::uint8_t>(entry[11]);
        if (first == 0x00) return;    // the end of the directory
        if (first == 0xE5) continue;  // deleted
        if (entry.substr(0, 11) == ".          " || entry.substr(0, 11) == "..         ")
            continue;  // a subdirectory's own entries; other names may start with '.'
        if (attributes == AttrLongName || (attributes & AttrVolume) != 0) continue;
        if (Full()) return;
        std::string base(entry.substr(0, 8)), extension(entry.substr(8, 3));
        if (first == 0x05) base[0] = '\xE5';  // a name that really starts with 0xE5
        base.erase(base.find_last_not_of(' ') + 1);
        extension.erase(extension.find_last_not_of(' ') + 1);
        // A stray '/' would read as a directory separator.
        std::replace(base.begin(), base.end(), '/', '_');
        std::replace(extension.begin(), extension.end(), '/', '_');
        const std::string name = prefix + base + (extension.empty() ? "" : "." + extension);
        const std::uint32_t cluster = Word(entry, 26);
        if ((attributes & AttrDirectory) != 0) {
            // Named in notices as its files are in the listing.
            const std::string where = TypableName(name, true) + "/: ";
            if (depth + 1 >= MaxDirectoryDepth) {
                TellUnread(where + "directories deeper than " + Num(MaxDirectoryDepth) +
                           " are not listed");
                continue;
            }
            if (std::find(openDirectories.begin(), openDirectories.end(), cluster) !=
                openDirectories.end()) {
                TellUnread(where + "it loops back to a directory that holds it (cluster " +
                           Num(cluster) + ")");
                continue;
            }
            // A cluster belongs to one chain: a directory reached again under
            // another name is damage, and listing it each time would multiply
            // the members with every level that shares it.
            if (!listedDirectories_.insert(cluster).second) {
                TellUnread(where +
                           "it is a directory listed already, under another name "
                           "(cluster " +
                           Num(cluster) + ")");
                continue;
            }
            if (cluster >= 2 && cluster <= lastCluster_ && holder_[cluster] != 0) {
                TellUnread(where + "it starts in " + Holding(cluster) + ": not listed");
                continue;
            }
            const Extracted sub = DirectoryBytes(cluster, TypableName(name, true) + "/");
            if (!sub.problem.empty())
                TellUnread(where + "the directory cannot be read in full: " + sub.problem);
            if (sub.bytes.size() > budget_.left) {
                TellUnread(where + "not listed: the image unpacks to more than " +
                           Num(MaxUnpackedBytes >> 20) + " MB in all");
                continue;
            }
            budget_.left -= sub.bytes.size();
            openDirectories.push_back(cluster);
            ListDirectory(sub.bytes, name + "/", depth + 1, openDirectories);
            openDirectories.pop_back();
            continue;
        }
        const std::uint32_t size = Word(entry, 28) | Word(entry, 30) << 16;
        Extracted probe = Extract(cluster, size, KindLookAhead);
        if (probe.problem.empty() && size > 0)
            if (const std::uint32_t held = Claim(cluster, size, TypableName(name, true))) {
                // An entry that starts where a file listed before starts is
                // that file again: listed once. One that runs into another
                // file's clusters later on is damaged.
                if (held == cluster && holders_.at(holder_[held] - 1).back() != '/') {
                    if (aliases_++ == 0)
                        firstAlias_ = TypableName(name, true) + ", in " + Holding(held);
                    continue;
                }
                probe.problem = (held == cluster ? "it starts in " : "its cluster chain reaches ") +
                                Holding(held);
            }
        ImageMember member;
        member.name = name;
        member.size = size;
        if (probe.problem.empty()) {
            member.kind = KindOfContent(probe.bytes);
        } else {
            member.kind = MemberKind::Damaged;
            member.opens = false;
            member.problem = probe.problem;
        }
        files_.push_back({cluster, size});
        AddMember(std::move(member), true);
    }
}

MemberBytes DiskImage::Read(std::size_t index) const {
    const ImageMember& member = members_.at(index);
    if (!member.opens) return Unreadable(member);
    const File& file = files_.at(index);
    Extracted got = Extract(file.firstCluster, file.size, file.size);
    if (!got.problem.empty()) {
        MemberBytes out;
        out.notices = notices_;
        out.error = got.problem;
        return out;
    }
    return Opened(member, std::move(got.bytes));
}

}  // namespace quillon::images
