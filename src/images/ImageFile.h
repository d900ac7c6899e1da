#pragma once

#include <string>

#include "ImageFormat.h"

namespace quillon {

// The format of the image file at path, from its first bytes and its size;
// None when it is no image or cannot be read. A FIFO or a device is never an
// image: reading it could wait forever.
ImageFormat ImageFileFormat(const std::string& path);

// An image file read whole, in one opening: a .zip or .gz may be as large as
// all it unpacks to (MaxUnpackedBytes), a disk or cassette no larger than one
// member may be (MaxEntryBytes).
struct ImageFileBytes {
    std::string bytes;  // empty when error is not
    ImageFormat format = ImageFormat::None;
    std::string error;  // "cannot be opened: ...", "not a regular file", ...
};
ImageFileBytes ReadImageFile(const std::string& path);

}  // namespace quillon
