#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ListerModes.h"
#include "images/MemberNames.h"
#include "imagewrite/ImageWrite.h"

namespace quillon {

// -o OUT names a file, or IMAGE::NAME a member of a disk or cassette image to
// write (unless a file has that very name): the member when it does.
std::optional<MemberName> OutputMember(const std::string& outPath);

// How a missing image is made: --disk.
ImageWriteOptions ImageWriteOptionsOf(const ListerOptions& options);

// Writes bytes where -o says, a file through the safe writer or a member
// into its image; false, told with the file's or the image's name, when
// nothing was written.
bool WriteOutputFile(ListerRun& run, std::string_view bytes);

// Puts bytes into image as member, telling a failure with the image's name.
bool PutIntoImage(ListerRun& run, const std::string& image, const std::string& member,
                  std::string_view bytes);

}  // namespace quillon
