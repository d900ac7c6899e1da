#include "MsxListing.h"

#include "ProgramLoader.h"
#include "listing/ProgramState.h"

namespace quillon {

std::optional<std::string> MsxListingOf(const ByteSource& program, std::string& error) {
    StringListingArea area;
    ProgramState state(area);
    LoadOptions options;
    options.kind = ProgramKind::Tokenized;
    options.decode.rendering = Rendering::Msx;
    options.crossReference = false;
    const LoadResult loaded = LoadProgram(state, program, options);
    if (!loaded.Loaded()) {
        error = std::string(loaded.message);
        return std::nullopt;
    }
    return std::move(state.ListingText);
}

}  // namespace quillon
