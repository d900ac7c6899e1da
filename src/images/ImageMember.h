#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "MemberKind.h"

namespace quillon {

struct ImageMember {
    std::string name;  // the path inside the image (MemberNames.h)
    MemberKind kind = MemberKind::Other;
    std::int64_t size = 0;  // bytes as ReadImageMember gives them (as recorded when damaged)
    bool opens = true;      // ReadImageMember gives its bytes
    std::string problem;    // why it does not open (or why an image in it cannot be listed)
};

struct ImageListing {
    // In image order; each image inside an archive is followed by its members.
    std::vector<ImageMember> members;
    // Worth telling while the listing still holds, e.g. "the boot sector holds
    // no usable disk parameters (...); read as a standard 720 KB disk".
    // Notices about an image inside an archive begin with its name and ": ".
    std::vector<std::string> notices;
    // Something in the image is not read (a member or more left out or cut
    // short, a damaged archive, a directory not listed): a notice says what.
    bool incomplete = false;
    std::string error;  // the image cannot be read at all; members is then empty
};

struct MemberBytes {
    std::string bytes;  // the member as a file of its own, when error is empty
    MemberKind kind = MemberKind::Other;
    std::vector<std::string> notices;  // as in ImageListing
    bool incomplete = false;           // as in ImageListing, for the image read
    std::string error;                 // what is wrong, without the member's name
};

}  // namespace quillon
