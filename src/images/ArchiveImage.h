#pragma once

#include <string_view>

#include "ImageFormat.h"
#include "MemberSource.h"

namespace quillon::images {

// A .zip (its files) or a .gz (the one file it packs), unpacked through
// libarchive into memory within the budget: no entry beyond MaxEntryBytes,
// nothing beyond what the budget has left. Entries that are images themselves
// are listed with the image's kind.
class ArchiveImage : public StoredMembers {
  public:
    ArchiveImage(ImageFormat format, std::string_view name, std::string_view bytes,
                 UnpackBudget& budget);
};

}  // namespace quillon::images
