#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "../keywords/KeywordModel.h"
#include "ListingArea.h"
#include "ListingBuilder.h"

namespace quillon {

inline constexpr std::string_view StandardTitle = "Quillon v1.5";

// The file being loaded: its path, the program lines read and its size in
// bytes (-1 when the file system cannot tell it).
struct TFile {
    std::string path;
    std::int32_t rowc = 0;
    std::int64_t size = 0;
};

// What a load shows outside the listing itself: the window title, the byte and
// line counters, and the listing area's rebuild at the end of a load.
class LoadView {
  public:
    virtual ~LoadView() = default;
    virtual void SetWindowTitle(std::string_view /*title*/) {}
    virtual void ShowCounts(const std::string& /*bytes*/, const std::string& /*lines*/) {}
    virtual void RebuildListingArea() {}
};

enum class LoadStatus {
    Ok,
    OpenFailed,   // the file cannot be opened
    NotMsxBasic,  // a tokenized program must start with 0xFF
    Corrupted,    // a function prefix 0xFF without a function code after it
    ReadFailed,   // the system reported a read error
};

std::string_view LoadErrorMessage(LoadStatus status);

// The state that one load works on and leaves behind; it lives for the whole run.
class ProgramState {
  public:
    ProgramState(ListingArea& area, LoadView& view) : Builder(area), Area(area), View(view) {
        Keywords.BuildKeywordTables();
    }

    TFile CurrentFile;
    KeywordModel Keywords;
    ListingBuilder Builder;
    // The whole listing as last loaded successfully, every line ended by LF.
    std::string ListingText;
    ListingArea& Area;
    LoadView& View;
};

// True for the names the viewer decodes as tokenized programs: those ending
// in ".BAS" in any letter case. Every other name is an ASCII listing.
bool IsTokenizedName(std::string_view path);

}  // namespace quillon
