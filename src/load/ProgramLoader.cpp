#include "ProgramLoader.h"

#include "AsciiLoader.h"

#include <limits>
#include <new>

namespace quillon {

namespace {

// About what the listing of size bytes takes, so that the area holds it
// without regrowing: a tokenized program's keywords and constants spell out
// to about 1.3-1.5 times their bytes; an ASCII listing is shown as read, one
// LF in place of each CR LF or LF, and one more after an unended last line.
std::size_t ListingSizeOf(ProgramKind kind, std::int64_t size) {
    if (size <= 0) return 0;
    const auto bytes = static_cast<std::uint64_t>(size);
    if (bytes > std::numeric_limits<std::size_t>::max() / 2) return 0;
    return static_cast<std::size_t>(kind == ProgramKind::Tokenized ? bytes + bytes / 2 : bytes + 1);
}

// The MSX rendering names a line pointer by its line, which may come further
// on: the addresses of all lines come first, from a reading of their own.
LoadStatus DecodeTokenized(ProgramState& state, BufferedFile& file, const ByteSource& source,
                           const LoadOptions& options, LoadProgress* progress) {
    if (options.decode.rendering != Rendering::Msx)
        return DecodeTokenFile(state, file, options.decode, nullptr, options.crossReference,
                               progress);
    BufferedFile first = source.Open();
    const LineAddresses addresses = CollectLineAddresses(state.Keywords, first);
    return DecodeTokenFile(state, file, options.decode, &addresses, options.crossReference,
                           progress);
}

}  // namespace

LoadResult LoadProgram(ProgramState& state, const ByteSource& source, const LoadOptions& options) {
    state.Area.SetText("");
    state.Keywords.ClearReferences();
    TFile& current = state.CurrentFile;
    if (!source.InMemory()) current.path = source.Path();
    current.size = source.Size();
    current.rowc = 0;
    current.endsEarly = false;
    current.lastLine = -1;

    LoadStatus status = LoadStatus::OpenFailed;
    BufferedFile file = source.Open();
    if (file.IsOpen()) {
        if (options.opened) options.opened(options.kind);
        try {
            state.Area.Reserve(ListingSizeOf(options.kind, current.size));
        } catch (const std::bad_alloc&) {
            // Only a hint: the listing then grows as it goes.
        }
        LoadProgress progress(options.progress);
        status = options.kind == ProgramKind::Tokenized
                     ? DecodeTokenized(state, file, source, options, &progress)
                     : LoadAsciiListing(state, file, options.crossReference, &progress);
    }

    LoadResult result;
    result.status = status;
    if (status == LoadStatus::OpenFailed || status == LoadStatus::ReadFailed)
        result.reason = file.Failure();
    result.size = current.size;
    result.rowc = current.rowc;
    result.endsEarly = current.endsEarly;
    result.lastLine = current.lastLine;
    if (status == LoadStatus::Ok) {
        if (options.joinReferences) state.Keywords.JoinReferences();
        state.Area.HandOverText(state.ListingText);
        result.listing = state.ListingText;
    } else {
        ShowLoadError(state, status);
        result.message = LoadErrorMessage(status);
    }
    return result;
}

void ShowLoadError(ProgramState& state, LoadStatus status) {
    ShowLoadError(state, LoadErrorMessage(status));
}

void ShowLoadError(ProgramState& state, std::string_view message) {
    state.Area.SetText("");
    state.Keywords.ClearReferences();
    state.Keywords.FillTokenList();
    if (!message.empty()) state.Builder.EndLine(message);
}

std::string FailureText(const LoadResult& result) {
    std::string text(result.message);
    if (!result.reason.empty()) text.append(" (").append(result.reason).append(")");
    return text;
}

std::string EndsEarlyWarning(const LoadResult& result) {
    if (!result.endsEarly) return {};
    return "the program ends early, " + (result.lastLine < 0
                                             ? std::string("before its first line")
                                             : "after line " + std::to_string(result.lastLine));
}

}  // namespace quillon
