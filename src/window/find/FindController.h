#pragma once

#include <cstddef>

#include "window/app/ListingController.h"

namespace quillon {

class AnchorLayout;
class FindBar;
class ListingDocument;
class ProgramState;
struct TPrefs;

// Find: Ctrl+F opens the find bar below the listing, which gives it the
// room; F3 and Shift+F3 go to the next and the previous match of its text,
// looked for in the listing's bytes as the chosen character set shows them.
class FindController : public ListingController {
  public:
    FindController(QWidget& window, AnchorLayout& anchors, ListingDocument& pane,
                   const ProgramState& state, const TPrefs& prefs, const HandlerGuard& guard);

    // Ctrl+F: shows the find bar below the listing, which gives it the room.
    void OpenFindBar();
    // Escape in the bar: hides it, the listing takes its room back and the focus.
    void CloseFindBar();
    // F3 and Shift+F3: the next or the previous match of the find bar's text.
    void FindNext();
    void FindPrevious();

    // nullptr until the find bar is first opened.
    FindBar* Bar() const { return bar_; }

    void FitView(ListingWidget& view) override;
    QList<QAction*> MenuActions() const override { return {findAction_}; }

  private:
    // The height the find bar takes from the listing: 0 while it is closed.
    int BarRoom() const;
    void CreateFindBar();
    // Searches for the find bar's text from the byte from on, and selects it.
    void Find(std::size_t from, bool forward);

    QWidget& window_;
    AnchorLayout& anchors_;
    ListingDocument& pane_;
    const ProgramState& state_;
    const TPrefs& prefs_;
    const HandlerGuard& guard_;
    QAction* findAction_;
    FindBar* bar_ = nullptr;
};

}  // namespace quillon
