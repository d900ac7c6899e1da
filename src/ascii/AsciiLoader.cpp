#include "AsciiLoader.h"

#include "../shared/LineReader.h"
#include "KeywordMatcher.h"

namespace quillon {

namespace {

// The end-of-file mark that CP/M and MSX-DOS put after a text file.
constexpr std::string_view EndOfFileMark = "\x1A";

}  // namespace

LoadStatus LoadAsciiListing(ProgramState& state, BufferedFile& file, bool crossReference) {
    const KeywordMatcher matcher(state.Keywords);
    LineReader reader(file);
    std::string line;
    while (reader.ReadLine(line)) {
        if (line == EndOfFileMark) continue;
        ++state.CurrentFile.rowc;
        state.Builder.EndLine(line);
        if (crossReference) ScanAsciiLine(state.Keywords, matcher, line);
    }
    // A listing cut short by a read error must not pass for the whole file.
    return file.ReadFailed() ? LoadStatus::ReadFailed : LoadStatus::Ok;
}

}  // namespace quillon
