#pragma once

#include "window/app/ListingController.h"

class QPushButton;

namespace quillon {

class Dialogs;
class ListingDocument;
class NoticeLabel;
class OpenedFile;
class ProgramState;

// Save (the button and Ctrl+S): the listing written as an ASCII listing
// under a name asked for, NAME.ASC proposed beside the open file. Save
// Tokenized (the listing's menu and Ctrl+Shift+S): the open file written as
// the tokenized program quillon-list --tokenize makes of it, NAME.BAS
// proposed. Neither writes anything after a load that failed; the notice
// tells the name each wrote.
class SaveController : public ListingController {
  public:
    SaveController(QWidget& window, QPushButton& saveButton, Dialogs& dialogs,
                   ListingDocument& pane, const ProgramState& state, const OpenedFile& opened,
                   NoticeLabel& notice, const HandlerGuard& guard);

    void Save();
    void SaveTokenized();

    QList<QAction*> MenuActions() const override { return {separator_, saveTokenized_}; }

  private:
    QWidget& window_;
    QPushButton& saveButton_;
    Dialogs& dialogs_;
    ListingDocument& pane_;
    const ProgramState& state_;
    const OpenedFile& opened_;
    NoticeLabel& notice_;
    QAction* separator_;
    QAction* saveTokenized_;
};

}  // namespace quillon
