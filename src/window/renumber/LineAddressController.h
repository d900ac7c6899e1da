#pragma once

#include <QPointer>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "renumber/LineLayout.h"
#include "window/app/ListingController.h"

class QLabel;

namespace quillon {

class AnchorLayout;
class ListingWidget;
class OpenedFile;
class ProgramState;

// The small field beside the counters that tells where the line at the
// caret lives in MSX-BASIC's memory: "line 210 at &H8123, 45 bytes" (the
// line left out, then the size, where the field is narrow; the whole in its
// tooltip). Empty on a listing line that is no line in memory. It takes the
// free room between Word Wrap and Save, and moves no other control.
class LineAddressController : public ListingController {
  public:
    LineAddressController(QWidget& window, AnchorLayout& anchors, const ProgramState& state,
                          const OpenedFile& opened);
    ~LineAddressController() override;

    void ViewShown(ListingWidget& view) override;
    QLabel& Field() { return *field_; }

  protected:
    // The field's text is fitted again when its width changes.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The program's lines in memory, for the listing shown now; made again
    // when another listing is shown.
    void Follow();
    void ShowCaretLine();

    const ProgramState& state_;
    const OpenedFile& opened_;
    QLabel* field_;
    QPointer<ListingWidget> view_;
    // What the lines are known for: the file and its listing.
    std::string followed_;
    ProgramLayout layout_;
    std::vector<std::size_t> lineStarts_;  // of each listing line in ListingText
    std::vector<const LineInMemory*> lines_;
};

}  // namespace quillon
