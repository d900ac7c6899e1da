#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ListingArea.h"
#include "ListingBuilder.h"
#include "keywords/KeywordModel.h"

namespace quillon {

// The file being loaded. Both counts are 64-bit: an ASCII file of bytes 0
// has a line for each.
struct TFile {
    std::string path;
    std::int64_t rowc = 0;  // row count: the program lines read
    std::int64_t size = 0;  // in bytes, -1 when the file system cannot tell it
    // A tokenized program whose file stops before the end mark (the zero
    // link): inside a line, or between two. The listing shows what is there.
    bool endsEarly = false;
    // The number of the last line of a tokenized program listed; -1 before any.
    std::int32_t lastLine = -1;
};

enum class LoadStatus {
    Ok,
    OpenFailed,   // the file cannot be opened
    NotMsxBasic,  // a tokenized program must start with 0xFF
    Corrupted,    // a function prefix 0xFF without a function code after it
    ReadFailed,   // the system reported a read error
    Cancelled,    // the caller asked the load to stop before its end
};

std::string_view LoadErrorMessage(LoadStatus status);

// The state that one load works on and leaves behind; it lives for the whole run.
class ProgramState {
  public:
    explicit ProgramState(ListingArea& area) : Builder(area), Area(area) {
        Keywords.BuildKeywordTables();
    }

    TFile CurrentFile;
    KeywordModel Keywords;
    ListingBuilder Builder;
    // The whole listing as last loaded successfully, every line ended by LF.
    std::string ListingText;
    ListingArea& Area;
};

// Replaces the whole listing by the message of status, alone on its line, and
// empties the cross-reference: a failed load shows nothing of what it read.
void ShowLoadError(ProgramState& state, LoadStatus status);
// The same with a message of the caller's, for a program that could not even
// be taken out of the image it is kept in.
void ShowLoadError(ProgramState& state, std::string_view message);

// True for the names of tokenized programs: those ending in ".BAS" in any
// letter case. The name decides only when the content does not (KindOfProgram).
bool IsTokenizedName(std::string_view path);

}  // namespace quillon
