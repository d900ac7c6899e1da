#include "ImageWalk.h"

#include "ArchiveImage.h"
#include "CassetteImage.h"
#include "DiskImage.h"

namespace quillon::images {

std::unique_ptr<MemberSource> OpenSource(ImageFormat format, std::string_view name,
                                         std::string_view bytes, UnpackBudget& budget) {
    switch (format) {
        case ImageFormat::Disk: return std::make_unique<DiskImage>(bytes, budget);
        case ImageFormat::Cassette: return std::make_unique<CassetteImage>(bytes);
        case ImageFormat::Zip:
        case ImageFormat::Gzip: return std::make_unique<ArchiveImage>(format, name, bytes, budget);
        case ImageFormat::None: break;
    }
    return nullptr;
}

std::string NestingProblem(int depth) {
    if (depth + 1 < MaxImageNesting) return "";
    return "images nested more than " + std::to_string(MaxImageNesting) + " deep are not opened";
}

}  // namespace quillon::images
