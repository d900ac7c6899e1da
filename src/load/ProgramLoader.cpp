#include "ProgramLoader.h"

#include "../ascii/AsciiLoader.h"

namespace quillon {

LoadResult LoadProgram(ProgramState& state, const ByteSource& source, const LoadOptions& options) {
    state.Area.SetText("");
    state.Keywords.ClearReferences();
    TFile& current = state.CurrentFile;
    if (!source.InMemory()) current.path = source.Path();
    current.size = source.Size();
    current.rowc = 0;

    LoadStatus status = LoadStatus::OpenFailed;
    if (BufferedFile file = source.Open(); file.IsOpen()) {
        if (options.opened) options.opened(options.kind);
        status = options.kind == ProgramKind::Tokenized
                     ? DecodeTokenFile(state, file, source, options.decode)
                     : LoadAsciiListing(state, file);
    }

    LoadResult result;
    result.status = status;
    result.size = current.size;
    result.rowc = current.rowc;
    if (status == LoadStatus::Ok) {
        state.Area.CopyText(state.ListingText);
        result.listing = state.ListingText;
    } else {
        ShowLoadError(state, status);
        result.message = LoadErrorMessage(status);
    }
    return result;
}

}  // namespace quillon
