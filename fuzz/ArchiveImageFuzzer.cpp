// Feeds arbitrary bytes to the .zip and .gz readers; the first byte chooses which.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ImageChecks.h"
#include "images/ArchiveImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool zip = (data[0] & 1) == 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string_view name = zip ? "fuzz.zip" : "fuzz.dsk.gz";
    quillon::images::UnpackBudget budget;
    const quillon::images::ArchiveImage archive(
        zip ? quillon::ImageFormat::Zip : quillon::ImageFormat::Gzip, name, bytes, budget);
    quillon::fuzz::CheckMemberSource(archive, bytes, quillon::fuzz::Origin::Unpacked);
    quillon::fuzz::CheckImageListing(name, bytes);
    return 0;
}
