#pragma once

#include <cstdint>

#include "window/app/ListingController.h"

namespace quillon {

class Dialogs;
class ListingDocument;
class NoticeLabel;
class ProgramState;

// Go to Line (Ctrl+G): asks for a BASIC line number and selects that
// program line, or the next one there is, saying so.
class GotoLineController : public ListingController {
  public:
    GotoLineController(QWidget& window, Dialogs& dialogs, ListingDocument& pane,
                       const ProgramState& state, NoticeLabel& notice, const HandlerGuard& guard);

    // Asks for the number, suggesting the caret's line, and goes there.
    void GotoLine();
    // Selects the program line number, or the nearest one after it.
    void SelectLine(std::uint32_t number);

    QList<QAction*> MenuActions() const override { return {gotoAction_}; }

  private:
    QWidget& window_;
    Dialogs& dialogs_;
    ListingDocument& pane_;
    const ProgramState& state_;
    NoticeLabel& notice_;
    QAction* gotoAction_;
};

}  // namespace quillon
