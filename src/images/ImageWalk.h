#pragma once

// What the two walks over an image and the images inside it share: the
// listing (ImageListing.cpp) and the reading of one member (MemberReading.cpp).

#include <memory>
#include <string>
#include <string_view>

#include "ImageFormat.h"
#include "MemberSource.h"

namespace quillon::images {

inline constexpr std::string_view NotAnImage = "not a disk, cassette or compressed image";

// The reader of bytes in format; nullptr for ImageFormat::None.
std::unique_ptr<MemberSource> OpenSource(ImageFormat format, std::string_view name,
                                         std::string_view bytes, UnpackBudget& budget);

// Why an image found inside the image at depth (0 for the outermost) is not
// opened: images nested more than MaxImageNesting deep; "" when it may be.
std::string NestingProblem(int depth);

}  // namespace quillon::images
