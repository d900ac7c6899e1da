#pragma once

// A program as quillon-list loads it and shows it, the same in every mode
// that lists programs: the listing, its outputs, --extract.

#include <string>
#include <string_view>

#include "ListerModes.h"

namespace quillon {

// The kind to read source as: as --as asks, else as its content and then
// kindName tell.
ProgramKind KindAsAsked(const ByteSource& source, std::string_view kindName,
                        const ListerOptions& options);

class ListerDestination;

// Loads source as kind; a load that fails is told under name (status 1), one
// that ends early is listed as far as it goes with a warning (the status
// stays that of a load that worked). When the listing goes to target as it
// is decoded, a failure found after part of it was written says so.
LoadResult LoadForListing(ProgramState& state, const ByteSource& source, ProgramKind kind,
                          std::string_view name, bool crossReference, ListerRun& run,
                          const ListerDestination* target = nullptr);

// The listing as it is shown: the bytes as they are, or UTF-8 in the set of
// --charset (converted once, a view of the listing otherwise).
class Utf16Listing {
  public:
    Utf16Listing(std::string_view listing, const ListerOptions& options);
    std::string_view Text() const { return text_; }

  private:
    std::string converted_;
    std::string_view text_;
};

// The file -o and --extract write: the viewer's Save format.
std::string SavedBytes(std::string_view shown, const ListerOptions& options);

}  // namespace quillon
