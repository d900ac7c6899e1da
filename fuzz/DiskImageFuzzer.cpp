// Feeds arbitrary bytes to the FAT12 disk image reader, with the parameters
// of the boot sector taken as they come.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ImageChecks.h"
#include "images/DiskImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    quillon::images::UnpackBudget budget;
    const quillon::images::DiskImage disk(bytes, budget);
    quillon::fuzz::CheckMemberSource(disk, bytes, quillon::fuzz::Origin::DiskSectors);
    quillon::fuzz::CheckImageListing("fuzz.dsk", bytes);
    return 0;
}
