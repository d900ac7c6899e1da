#include "ImageFormat.h"

#include "CassetteImage.h"
#include "DiskImage.h"
#include "MemberNames.h"
#include "shared/ProgramKind.h"

namespace quillon {

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() &&
           SameMemberName(text.substr(text.size() - tail.size()), tail);
}

}  // namespace

ImageFormat ImageFormatOf(std::string_view name, std::string_view bytes,
                          std::optional<std::uint64_t> fullSize) {
    const auto starts = [bytes](std::string_view magic) {
        return bytes.substr(0, magic.size()) == magic;
    };
    if (starts("PK\x03\x04") || starts("PK\x05\x06")) return ImageFormat::Zip;
    if (starts("\x1F\x8B")) return ImageFormat::Gzip;
    if (starts(images::CassetteMarker)) return ImageFormat::Cassette;
    if (images::LooksLikeDisk(bytes, fullSize.value_or(bytes.size()))) return ImageFormat::Disk;
    if (StartsAsTokenized(bytes)) return ImageFormat::None;
    if (EndsWithNoCase(name, ".dsk")) return ImageFormat::Disk;
    if (EndsWithNoCase(name, ".cas")) return ImageFormat::Cassette;
    if (EndsWithNoCase(name, ".zip")) return ImageFormat::Zip;
    if (EndsWithNoCase(name, ".gz")) return ImageFormat::Gzip;
    return ImageFormat::None;
}

}  // namespace quillon
