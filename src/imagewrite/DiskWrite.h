#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DosTime.h"
#include "FatVolume.h"

namespace quillon::imagewrite {

// A file put into, or taken out of, a FAT12 disk image held in memory, as
// MSX-DOS does it: the entry an 8 + 3 name in upper case with the archive
// attribute and the time of the write, the clusters the first free ones in
// order, the chain written to every FAT. A path is "NAME.EXT" in the root or
// "DIR/NAME.EXT" in a subdirectory that exists. Nothing else of the image
// changes: the boot sector, the other entries and their clusters, the
// unused entries. Put and Remove return "" when done; otherwise why not,
// and the image is as it was. An image that the disk reader reports damaged
// or incomplete is refused whole.
class DiskWrite {
  public:
    explicit DiskWrite(std::string& image);

    // Why the image cannot be written at all; "" when it can.
    const std::string& Refusal() const { return refusal_; }

    // Puts bytes in the file path, replacing a file of that name.
    std::string Put(std::string_view path, std::string_view bytes, const DosTime& time);
    std::string Remove(std::string_view path);
    // The bytes the free clusters hold.
    std::uint64_t FreeBytes() const;

  private:
    // Where path's entry is, or would go.
    struct Place {
        std::string error;
        std::vector<std::uint64_t> entries;  // of its directory
        std::uint32_t directory = 0;         // the directory's first cluster; 0 for the root
        std::string name;                    // its 11 bytes
        std::optional<std::size_t> match;    // the index of the entry of that name
        std::optional<std::size_t> free;     // the first unused entry
    };
    Place Find(std::string_view path) const;
    bool IsLive(std::uint64_t entry) const;
    // Gives each cluster of the chains that the directory's entries reach
    // to one file: "" when none is given twice (the reader sees a cross-link
    // only within what a file's size reads, not in the rest of its chain).
    std::string ClaimChains(const std::vector<std::uint64_t>& entries, int depth,
                            std::vector<bool>& claimed) const;

    std::string& image_;
    std::string refusal_;
    std::optional<FatVolume> volume_;
};

}  // namespace quillon::imagewrite
