#include "AsciiLoader.h"

#include "../decode/TokenDecoder.h"
#include "../shared/LineReader.h"
#include "KeywordMatcher.h"

namespace quillon {

namespace {

// The end-of-file mark that CP/M and MSX-DOS put after a text file.
constexpr std::string_view EndOfFileMark = "\x1A";

LoadStatus Load(ProgramState& state, BufferedFile& file) {
    if (!file.IsOpen()) {
        state.Builder.EndLine(LoadErrorMessage(LoadStatus::OpenFailed));
        return LoadStatus::OpenFailed;
    }
    state.View.SetWindowTitle("Quillon v1.5 - Tokenizing ASCII file...");
    const KeywordMatcher matcher(state.Keywords);
    LineReader reader(file);
    std::string line;
    while (reader.ReadLine(line)) {
        if (line == EndOfFileMark) continue;
        ++state.CurrentFile.rowc;
        state.Builder.EndLine(line);
        ScanAsciiLine(state.Keywords, matcher, line);
    }
    if (file.ReadFailed()) {
        // A listing cut short by a read error must not pass for the whole file.
        ShowLoadError(state, LoadStatus::ReadFailed);
        state.View.SetWindowTitle(StandardTitle);
        return LoadStatus::ReadFailed;
    }
    TFile& current = state.CurrentFile;
    state.View.ShowCounts(FormatCount(current.size), FormatCount(current.rowc));
    state.Area.CopyText(state.ListingText);
    state.View.SetWindowTitle(StandardTitle);
    state.View.RebuildListingArea();
    return LoadStatus::Ok;
}

}  // namespace

LoadStatus LoadAsciiListing(ProgramState& state) {
    state.CurrentFile.size = FileSize(state.CurrentFile.path);
    state.CurrentFile.rowc = 0;
    BufferedFile file(state.CurrentFile.path);
    return Load(state, file);
}

LoadStatus LoadAsciiBytes(ProgramState& state, std::string_view bytes) {
    state.CurrentFile.size = static_cast<std::int64_t>(bytes.size());
    state.CurrentFile.rowc = 0;
    BufferedFile file = BufferedFile::OverBytes(bytes);
    return Load(state, file);
}

}  // namespace quillon
