#include "AsciiLoader.h"

#include <string_view>

#include "keywords/KeywordMatcher.h"
#include "shared/LineReader.h"

namespace quillon {

namespace {

// The end-of-file mark that CP/M and MSX-DOS put after a text file. Tools
// that write whole 128-byte records fill the rest of the last one with it,
// or with it and zeros.
constexpr char EndOfFileMark = '\x1A';

bool OnlyEndOfFileMarks(const std::string& line) {
    return !line.empty() && line.find_first_not_of(EndOfFileMark) == std::string::npos;
}

}  // namespace

LoadStatus LoadAsciiListing(ProgramState& state, BufferedFile& file, bool crossReference,
                            LoadProgress* progress, AsciiLineReader* lineReader) {
    const KeywordMatcher matcher(state.Keywords);
    auto take = [&](std::string_view line) {
        ++state.CurrentFile.rowc;
        state.Builder.EndLine(line);
        if (crossReference && lineReader == nullptr) ScanAsciiLine(state.Keywords, matcher, line);
    };

    // From a line of only end-of-file marks on, the lines of marks and the
    // empty ones (the bytes 26, 0, CR and LF) are held back: padding when the
    // file ends with them, lines like any other when something else follows.
    // Each is held with its LF, the lone mark left out as it is never listed;
    // what is held is never more than the listing would hold.
    bool holding = false;
    std::string held;
    auto release = [&] {
        for (std::size_t start = 0; start < held.size();) {
            const std::size_t end = held.find('\n', start);
            take(std::string_view(held).substr(start, end - start));
            start = end + 1;
        }
        held.clear();
        holding = false;
    };

    LineReader reader(file);
    std::string line;
    while (reader.ReadLine(line)) {
        if (progress != nullptr && !progress->GoOn(file.Offset())) return LoadStatus::Cancelled;
        if (lineReader != nullptr) lineReader->Line(line);
        if (OnlyEndOfFileMarks(line)) {
            holding = true;
            if (line.size() > 1) held.append(line).push_back('\n');
            continue;
        }
        if (holding && line.empty()) {
            held.push_back('\n');
            continue;
        }
        if (holding) release();
        take(line);
    }
    // A listing cut short by a read error must not pass for the whole file.
    return file.ReadFailed() ? LoadStatus::ReadFailed : LoadStatus::Ok;
}

}  // namespace quillon
