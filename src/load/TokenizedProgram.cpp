#include "TokenizedProgram.h"

#include "MsxListing.h"

namespace quillon {

TokenizeResult TokenizedProgramOf(const ByteSource& source, ProgramKind kind,
                                  const TokenizeOptions& options) {
    if (kind == ProgramKind::Ascii) {
        BufferedFile file = source.Open();
        if (!file.IsOpen()) {
            TokenizeResult failed;
            failed.error = "the file could not be opened";
            return failed;
        }
        return TokenizeListing(file, options);
    }
    // MSX-BASIC's own listing, which reads back as the program: the
    // viewer's forms (octal in decimal, 1E6 for a single) would not.
    TokenizeResult failed;
    const std::optional<std::string> listing = MsxListingOf(source, failed.error);
    if (!listing) return failed;
    return TokenizeListing(*listing, options);
}

}  // namespace quillon
