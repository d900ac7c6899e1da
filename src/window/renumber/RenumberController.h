#pragma once

#include "window/app/ListingController.h"

namespace quillon {

class Dialogs;
class ListingDocument;
class NoticeLabel;
class OpenedFile;

// Renumber... in the listing's menu: the open file renumbered as RENUM
// does, with the numbers asked for in a dialog that shows how many lines
// and references change and the undefined lines, then saved in its own form
// under a name asked for ("Save Renumbered Program As", NAME.BAS or NAME.ASC
// proposed beside it). The open file is never changed, nor written over.
class RenumberController : public ListingController {
  public:
    RenumberController(QWidget& window, Dialogs& dialogs, ListingDocument& pane,
                       const OpenedFile& opened, NoticeLabel& notice, const HandlerGuard& guard);

    void Renumber();

    QList<QAction*> MenuActions() const override { return {renumber_}; }

  private:
    QWidget& window_;
    Dialogs& dialogs_;
    ListingDocument& pane_;
    const OpenedFile& opened_;
    NoticeLabel& notice_;
    QAction* renumber_;
};

}  // namespace quillon
