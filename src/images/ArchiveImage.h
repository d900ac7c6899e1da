#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "MemberSource.h"

namespace quillon::images {

// A .zip (its files) or a .gz (the one file it packs), unpacked through
// libarchive into memory within the budget: no entry beyond MaxEntryBytes,
// nothing beyond what the budget has left. Entries that are images themselves
// are listed with the image's kind.
class ArchiveImage : public MemberSource {
  public:
    ArchiveImage(ImageFormat format, std::string_view name, std::string_view bytes,
                 UnpackBudget& budget);
    MemberBytes Read(std::size_t index) const override;

  private:
    std::vector<std::string> contents_;  // parallel to members_
};

}  // namespace quillon::images
