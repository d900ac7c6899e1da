#pragma once

#include <cstdint>
#include <string>

namespace quillon::imagewrite {

// The two disks MSX-DOS's FORMAT makes on a 3.5" drive: double-sided 720 KB
// (media F9) and single-sided 360 KB (media F8).
enum class BlankDiskSize { Kb720, Kb360 };

// A newly formatted disk of that size, empty, with a boot sector of
// Quillon's own that starts Disk BASIC; serial is the volume's number that
// other systems tell disks apart by.
std::string BlankDisk(BlankDiskSize size, std::uint32_t serial);

}  // namespace quillon::imagewrite
