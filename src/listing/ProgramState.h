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
    // An ASCII listing whose cross-reference was read as MSX-BASIC reads it,
    // from its crunched lines: its colours and keyword places follow suit.
    bool msxReading = false;
};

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

}  // namespace quillon
