#pragma once

#include <optional>
#include <string>

#include "ListerModes.h"
#include "images/Images.h"

namespace quillon {

// The members of the image an argument names (a file, or an image inside
// one), handed to visit on the way as VisitImageMembers does; what its image
// says about itself is told first. nullopt, told with the argument, when it
// cannot be listed at all.
std::optional<ImageListing> ListImageArgument(const std::string& arg, ListerRun& run,
                                              const MemberVisitor* visit = nullptr);

// What the listing says is not read: its notices, and a status of 1 when
// something in the image is left out or cut short.
void TellUnread(const std::string& arg, const ImageListing& listing, ListerRun& run);
// A member that cannot be read, with its problem (status 1).
void TellDamaged(const std::string& arg, const ImageMember& member, ListerRun& run);

}  // namespace quillon
