#pragma once

// Writing into the disk (.DSK) and cassette (.CAS) images that Quillon reads:
//   const ImageWriteResult r = PutImageMember("GAMES.DSK", "GAME.BAS", bytes, {});
//   // r.error: nothing was written, and why (the caller names the image);
//   // otherwise r.member is written, and a disk has r.freeBytes left.
// The image is read whole, changed in memory, read back by Quillon's own
// reader, and written whole through the safe writer (a temporary file
// beside it, synced, renamed over it): a failure or a kill at any moment
// leaves it as it was. A .zip or .gz, and an image inside another, are
// read-only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "BlankDisk.h"
#include "DosTime.h"
#include "images/ImageFormat.h"

namespace quillon {

struct ImageWriteOptions {
    // What a missing image named .DSK is made as.
    imagewrite::BlankDiskSize newDisk = imagewrite::BlankDiskSize::Kb720;
    // The time the entry is stamped with; none: now.
    std::optional<imagewrite::DosTime> time;
};

struct ImageWriteResult {
    std::string error;                       // why nothing was written; "" when it was
    bool created = false;                    // the image was missing, and is made
    std::string member;                      // as the image names it now: "GAMES/GAME.BAS", "GAME"
    std::optional<std::uint64_t> freeBytes;  // what a disk has free after the write

    bool Written() const { return error.empty(); }
};

// Puts bytes into the image as the file member, replacing one of that name;
// a missing image is made, a blank disk or an empty tape by its name's
// ending (.dsk, .cas in any case).
ImageWriteResult PutImageMember(const std::string& image, std::string_view member,
                                std::string_view bytes, const ImageWriteOptions& options);
ImageWriteResult RemoveImageMember(const std::string& image, std::string_view member);

// The same on an image held in memory, of format, named name: image is
// changed only when the result says it is written.
ImageWriteResult PutImageBytes(std::string& image, ImageFormat format, std::string_view name,
                               std::string_view member, std::string_view bytes,
                               const ImageWriteOptions& options);
ImageWriteResult RemoveImageBytes(std::string& image, ImageFormat format, std::string_view name,
                                  std::string_view member);

// A new blank disk, or an empty tape, at path, by its name's ending; refused
// when a file is there already.
ImageWriteResult MakeImage(const std::string& image, const ImageWriteOptions& options);

// Whether a missing image by this name is made as a disk or a tape (.dsk,
// .cas in any case).
bool ImageNameMakesDisk(std::string_view image);
bool ImageNameMakesCassette(std::string_view image);

}  // namespace quillon
