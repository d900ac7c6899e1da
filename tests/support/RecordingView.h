#pragma once

#include <string>
#include <vector>

#include "listing/ProgramState.h"

namespace quillon::test {

// Remembers what a load showed outside the listing.
class RecordingView : public LoadView {
  public:
    void SetWindowTitle(std::string_view title) override { titles.emplace_back(title); }
    void ShowCounts(const std::string& bytesText, const std::string& linesText) override {
        bytes = bytesText;
        lines = linesText;
        ++shown;
    }
    void RebuildListingArea() override { ++rebuilds; }

    std::vector<std::string> titles;
    std::string bytes = "0";
    std::string lines = "0";
    int shown = 0;  // times the counters were set
    int rebuilds = 0;
};

// A program-wide state over a string listing, as the command-line lister has it.
struct Session {
    StringListingArea area;
    RecordingView view;
    ProgramState state{area, view};

    std::string Refs(int tokenId) const { return state.Keywords.Entry(tokenId).ref; }
};

}  // namespace quillon::test
