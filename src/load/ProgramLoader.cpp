#include "ProgramLoader.h"

#include "AsciiLoader.h"
#include "msxreading/CrunchedListing.h"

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

// Hands the ASCII loader's lines to the MSX reading of the listing.
class CrunchedLines : public AsciiLineReader {
  public:
    explicit CrunchedLines(CrunchedListing& listing) : listing_(listing) {}
    void Line(std::string_view line) override { listing_.Line(line); }

  private:
    CrunchedListing& listing_;
};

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
    current.msxReading =
        options.kind == ProgramKind::Ascii && options.crossReference && options.msxReading;

    LoadStatus status = LoadStatus::OpenFailed;
    CrunchedListing crunched;
    BufferedFile file = source.Open();
    if (file.IsOpen()) {
        if (options.opened) options.opened(options.kind);
        try {
            state.Area.Reserve(ListingSizeOf(options.kind, current.size));
        } catch (const std::bad_alloc&) {
            // Only a hint: the listing then grows as it goes.
        }
        LoadProgress progress(options.progress);
        if (options.kind == ProgramKind::Tokenized) {
            status = DecodeTokenized(state, file, source, options, &progress);
        } else if (current.msxReading) {
            CrunchedLines lines(crunched);
            status = LoadAsciiListing(state, file, false, &progress, &lines);
            if (status == LoadStatus::Ok) crunched.RecordReferences(state.Keywords);
        } else {
            status = LoadAsciiListing(state, file, options.crossReference, &progress);
        }
    }

    LoadResult result;
    result.status = status;
    if (status == LoadStatus::OpenFailed || status == LoadStatus::ReadFailed)
        result.reason = file.Failure();
    result.size = current.size;
    result.rowc = current.rowc;
    result.endsEarly = current.endsEarly;
    result.lastLine = current.lastLine;
    if (status == LoadStatus::Ok && crunched.UnreadCount() > 0) {
        result.unreadLines = crunched.UnreadCount();
        result.firstUnreadLine = crunched.FirstUnread().fileLine;
        result.firstUnreadWhy = crunched.FirstUnread().why;
    }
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

std::string UnreadLinesWarning(const LoadResult& result) {
    if (result.unreadLines == 0) return {};
    const bool one = result.unreadLines == 1;
    return (one ? std::string("1 line is") : std::to_string(result.unreadLines) + " lines are") +
           " not read as MSX-BASIC reads " + (one ? "it" : "them") + ", and " +
           (one ? "its" : "their") + " keywords are not listed; " + (one ? "" : "the first, ") +
           "file line " + std::to_string(result.firstUnreadLine) + ": " + result.firstUnreadWhy;
}

std::string EndsEarlyWarning(const LoadResult& result) {
    if (!result.endsEarly) return {};
    return "the program ends early, " + (result.lastLine < 0
                                             ? std::string("before its first line")
                                             : "after line " + std::to_string(result.lastLine));
}

}  // namespace quillon
