#include "DiskWrite.h"

#include <algorithm>

#include "MsxDosName.h"
#include "images/DiskImage.h"
#include "images/ImageMember.h"
#include "shared/AsciiText.h"

namespace quillon::imagewrite {

namespace {

constexpr std::uint8_t AttrReadOnly = 0x01, AttrVolume = 0x08, AttrDirectory = 0x10,
                       AttrArchive = 0x20, AttrLongName = 0x0F;
constexpr std::uint8_t Deleted = 0xE5;
constexpr int MaxDepth = 32;

std::string Num(std::uint64_t n) {
    return std::to_string(n);
}

std::string Bytes(std::uint64_t n) {
    return Num(n) + (n == 1 ? " byte" : " bytes");
}

std::string Joined(const std::vector<std::string>& notices) {
    std::string out;
    for (const std::string& notice : notices) out += (out.empty() ? "" : "; ") + notice;
    return out;
}

}  // namespace

DiskWrite::DiskWrite(std::string& image) : image_(image) {
    images::UnpackBudget budget;
    const images::DiskImage reader(image, budget);
    if (!reader.Error().empty()) {
        refusal_ = reader.Error();
        return;
    }
    if (reader.Incomplete()) {
        refusal_ = "the disk is damaged or not read in full (" + Joined(reader.Notices()) +
                   "): a write could lose what is on it";
        return;
    }
    if (const ImageMember* damaged = reader.FirstDamaged()) {
        refusal_ = damaged->name + " on the disk is damaged (" + damaged->problem +
                   "): a write could lose what is on it";
        return;
    }
    const images::DiskImage::ReadLayout layout = images::DiskImage::LayoutOf(image);
    // The reader guesses the layout by the image's size, as an MSX does by
    // the media byte. A boot sector without parameters (MSX-DOS 1's disks
    // need none) is written by that layout when the FAT's first byte is the
    // media byte of a disk of that size; parameters that are there but do
    // not fit (a FAT too small for its clusters) say the disk is not what
    // its size suggests, and it is refused.
    if (!layout.notice.empty()) {
        const bool parametersGiven = EntryWord(image, 11) == 512;
        const auto media = static_cast<std::uint8_t>(image[512]);
        if (parametersGiven || media != (image.size() == 737280 ? 0xF9 : 0xF8)) {
            refusal_ = layout.notice + ": a write by that guess could lose what is on it";
            return;
        }
    }
    volume_.emplace(image_, layout.layout);
    if (!volume_->HoldsAllClusters()) {
        refusal_ = "the image is truncated: it ends at " + Bytes(image.size()) +
                   ", before the end of cluster " + Num(volume_->LastCluster()) +
                   ", which its FAT numbers";
        return;
    }
    std::vector<bool> claimed(volume_->LastCluster() + 1);
    refusal_ = ClaimChains(volume_->RootEntries(), 0, claimed);
}

bool DiskWrite::IsLive(std::uint64_t entry) const {
    const auto first = static_cast<std::uint8_t>(image_[entry]);
    const auto attributes = static_cast<std::uint8_t>(image_[entry + 11]);
    return first != 0 && first != Deleted && attributes != AttrLongName &&
           (attributes & AttrVolume) == 0;
}

std::string DiskWrite::ClaimChains(const std::vector<std::uint64_t>& entries, int depth,
                                   std::vector<bool>& claimed) const {
    for (const std::uint64_t entry : entries) {
        if (image_[entry] == 0) break;
        if (!IsLive(entry) || image_[entry] == '.') continue;
        const std::uint32_t first = EntryWord(image_, entry + 26);
        const std::vector<std::uint32_t> chain = volume_->Chain(first);
        for (const std::uint32_t cluster : chain) {
            if (claimed[cluster])
                return "the disk is damaged: " + ShownDosName(image_.substr(entry, 11)) +
                       " shares cluster " + Num(cluster) +
                       " with another file (a cross-linked chain): a write could lose what "
                       "is on it";
            claimed[cluster] = true;
        }
        if ((static_cast<std::uint8_t>(image_[entry + 11]) & AttrDirectory) != 0 &&
            depth + 1 < MaxDepth)
            if (std::string error =
                    ClaimChains(volume_->DirectoryEntries(first), depth + 1, claimed);
                !error.empty())
                return error;
    }
    return "";
}

DiskWrite::Place DiskWrite::Find(std::string_view path) const {
    Place place;
    place.entries = volume_->RootEntries();
    std::string walked;
    for (;;) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const MsxDosName name = ToMsxDosName(part);
        if (!name.error.empty()) {
            place.error = name.error;
            return place;
        }
        place.name = name.entry;
        place.match.reset();
        place.free.reset();
        for (std::size_t i = 0; i < place.entries.size(); ++i) {
            const std::uint64_t entry = place.entries[i];
            if (image_[entry] == 0) {
                if (!place.free) place.free = i;
                break;
            }
            if (static_cast<std::uint8_t>(image_[entry]) == Deleted) {
                if (!place.free) place.free = i;
                continue;
            }
            if (IsLive(entry) && AsciiUpper(image_.substr(entry, 11)) == name.entry) {
                place.match = i;
                break;
            }
        }
        if (slash == std::string_view::npos) return place;
        walked += (walked.empty() ? "" : "/") + ShownDosName(name.entry);
        if (!place.match) {
            place.error = "there is no directory " + walked + " on the disk";
            return place;
        }
        const std::uint64_t entry = place.entries[*place.match];
        if ((static_cast<std::uint8_t>(image_[entry + 11]) & AttrDirectory) == 0) {
            place.error = walked + " is a file, not a directory";
            return place;
        }
        place.directory = EntryWord(image_, entry + 26);
        place.entries = volume_->DirectoryEntries(place.directory);
        path.remove_prefix(slash + 1);
    }
}

std::string DiskWrite::Put(std::string_view path, std::string_view bytes, const DosTime& time) {
    if (!refusal_.empty()) return refusal_;
    const Place place = Find(path);
    if (!place.error.empty()) return place.error;
    const std::string shown = ShownDosName(place.name);
    std::vector<std::uint32_t> old;
    if (place.match) {
        const std::uint64_t entry = place.entries[*place.match];
        const auto attributes = static_cast<std::uint8_t>(image_[entry + 11]);
        if ((attributes & AttrDirectory) != 0)
            return shown + " is a directory on the disk, not a file to replace";
        if ((attributes & AttrReadOnly) != 0)
            return shown + " is read-only on the disk: MSX-DOS would not write over it";
        old = volume_->Chain(EntryWord(image_, entry + 26));
    }
    const bool extend = !place.match && !place.free;
    if (extend && place.directory == 0)
        return "the root directory is full: all its " + Num(place.entries.size()) +
               " entries are taken";
    const std::uint64_t clusterBytes = volume_->ClusterBytes();
    const std::size_t needed = (bytes.size() + clusterBytes - 1) / clusterBytes;
    const std::size_t free = volume_->FreeCount() + old.size();
    if (needed + (extend ? 1 : 0) > free)
        return "not enough free space: " + shown + " needs " + Bytes(bytes.size()) + " (" +
               Num(needed) + " clusters of " + Bytes(clusterBytes) +
               (extend ? ", and one more for its directory" : "") + "), the disk has " +
               Bytes((free - old.size()) * clusterBytes) + " free";

    if (place.match) volume_->FreeChain(old.empty() ? 0 : old.front());
    std::uint64_t slot = 0;
    if (place.match || place.free) {
        slot = place.entries[place.match ? *place.match : *place.free];
    } else {
        // MSX-DOS 2 gives a full subdirectory one more cluster, empty.
        const std::uint32_t added = volume_->FreeClusters(1).front();
        image_.replace(volume_->ClusterOffset(added), clusterBytes, clusterBytes, '\0');
        volume_->SetFat(volume_->Chain(place.directory).back(), added);
        volume_->SetFat(added, FatVolume::EndOfChain);
        slot = volume_->ClusterOffset(added);
    }
    // An entry beginning with 0 ends the directory: what follows the one
    // taken stays unused.
    if (image_[slot] == 0 && !place.match && place.free && *place.free + 1 < place.entries.size())
        image_[place.entries[*place.free + 1]] = '\0';

    const std::vector<std::uint32_t> clusters = volume_->FreeClusters(needed);
    for (std::size_t i = 0; i < clusters.size(); ++i) {
        const std::uint64_t at = volume_->ClusterOffset(clusters[i]);
        const std::string_view part = bytes.substr(i * clusterBytes, clusterBytes);
        image_.replace(at, part.size(), part);
        // The rest of the last cluster holds nothing of what was there.
        image_.replace(at + part.size(), clusterBytes - part.size(), clusterBytes - part.size(),
                       '\0');
        volume_->SetFat(clusters[i],
                        i + 1 < clusters.size() ? clusters[i + 1] : FatVolume::EndOfChain);
    }
    std::string entry = place.name;
    entry += static_cast<char>(AttrArchive);
    entry.append(FatVolume::EntryBytes - entry.size(), '\0');
    image_.replace(slot, FatVolume::EntryBytes, entry);
    PutEntryWord(image_, slot + 22, time.TimeWord());
    PutEntryWord(image_, slot + 24, time.DateWord());
    PutEntryWord(image_, slot + 26, clusters.empty() ? 0 : clusters.front());
    PutEntryWord(image_, slot + 28, static_cast<std::uint32_t>(bytes.size() & 0xFFFF));
    PutEntryWord(image_, slot + 30, static_cast<std::uint32_t>(bytes.size() >> 16));
    return "";
}

std::string DiskWrite::Remove(std::string_view path) {
    if (!refusal_.empty()) return refusal_;
    const Place place = Find(path);
    if (!place.error.empty()) return place.error;
    const std::string shown = ShownDosName(place.name);
    if (!place.match) return "there is no file " + std::string(path) + " on the disk";
    const std::uint64_t entry = place.entries[*place.match];
    const auto attributes = static_cast<std::uint8_t>(image_[entry + 11]);
    if ((attributes & AttrDirectory) != 0) return shown + " is a directory: only files are removed";
    volume_->FreeChain(EntryWord(image_, entry + 26));
    // MSX-DOS marks the first byte of the entry; the long name that other
    // systems kept in the entries before it goes with it.
    image_[entry] = static_cast<char>(Deleted);
    for (std::size_t i = *place.match; i > 0; --i) {
        const std::uint64_t before = place.entries[i - 1];
        if (static_cast<std::uint8_t>(image_[before + 11]) != AttrLongName ||
            static_cast<std::uint8_t>(image_[before]) == Deleted)
            break;
        image_[before] = static_cast<char>(Deleted);
    }
    return "";
}

std::uint64_t DiskWrite::FreeBytes() const {
    return volume_ ? volume_->FreeCount() * volume_->ClusterBytes() : 0;
}

}  // namespace quillon::imagewrite
