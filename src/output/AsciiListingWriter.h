#pragma once

#include <string>
#include <string_view>

namespace quillon {

// The bytes of the ASCII listing file for a listing: every LF-ended line
// followed by CR LF, one byte per character, nothing after the last line.
// Text after the last LF (there is none in a loaded listing) is not written.
std::string AsciiListingBytes(std::string_view listingText);

}  // namespace quillon
