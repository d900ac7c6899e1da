#pragma once

#include <string_view>

#include "images/MemberSource.h"

namespace quillon::fuzz {

// Where a member's bytes may come from: whole sectors of a disk image, the
// blocks of a cassette (with a tokenized program's 0xFF put back), or
// anything an archive unpacks.
enum class Origin { DiskSectors, CassetteBlocks, Unpacked };

// A reader's invariants: each listed member either opens with bytes of its
// listed size and kind, or gives its problem as the message; reading twice
// gives the same; no member holds bytes from outside the image.
void CheckMemberSource(const images::MemberSource& source, std::string_view image, Origin origin);

// The same through the public calls, when the bytes are an image: listing
// twice gives the same, and every listed name reads as the member listed.
void CheckImageListing(std::string_view name, std::string_view bytes);

}  // namespace quillon::fuzz
