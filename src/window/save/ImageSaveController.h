#pragma once

#include "window/app/ListingController.h"

class QPushButton;

namespace quillon {

class Dialogs;
class ListingDocument;
class NoticeLabel;
class OpenedFile;
class ProgramState;

// Save to Disk Image (the listing's menu): the open program written into a
// disk or cassette image, as the tokenized program or as the ASCII listing
// (ImageSave.h). Nothing before the first load or after one that failed, as
// Save; the notice tells what was written where.
class ImageSaveController : public ListingController {
  public:
    ImageSaveController(QWidget& window, QPushButton& saveButton, Dialogs& dialogs,
                        ListingDocument& pane, const ProgramState& state, const OpenedFile& opened,
                        NoticeLabel& notice, const HandlerGuard& guard);

    void SaveToImage();

    QList<QAction*> MenuActions() const override { return {saveToImage_}; }

  private:
    QWidget& window_;
    QPushButton& saveButton_;
    Dialogs& dialogs_;
    ListingDocument& pane_;
    const ProgramState& state_;
    const OpenedFile& opened_;
    NoticeLabel& notice_;
    QAction* saveToImage_;
};

}  // namespace quillon
