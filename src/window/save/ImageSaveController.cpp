#include "ImageSaveController.h"

#include <QFileInfo>
#include <QPushButton>

#include "ChosenFileWriter.h"
#include "ImageSave.h"
#include "images/MemberNames.h"
#include "input/InputResolver.h"
#include "listing/ProgramState.h"
#include "window/app/Latin1Text.h"
#include "window/app/PointerShape.h"
#include "window/open/OpenedFile.h"
#include "window/pane/ListingDocument.h"
#include "window/pane/NoticeLabel.h"

namespace quillon {

ImageSaveController::ImageSaveController(QWidget& window, QPushButton& saveButton, Dialogs& dialogs,
                                         ListingDocument& pane, const ProgramState& state,
                                         const OpenedFile& opened, NoticeLabel& notice,
                                         const HandlerGuard& guard)
    : window_(window),
      saveButton_(saveButton),
      dialogs_(dialogs),
      pane_(pane),
      state_(state),
      opened_(opened),
      notice_(notice) {
    saveToImage_ = AddWindowAction(window_, *this, guard, QStringLiteral("Save to &Disk Image..."),
                                   QKeySequence(), [this] { SaveToImage(); });
}

void ImageSaveController::SaveToImage() {
    // As the Save button: nothing before the first load, or while one runs.
    if (!saveButton_.isEnabled()) return;
    PointerShape busy(Qt::WaitCursor);
    LockedPane locked(pane_);
    const QString title = QStringLiteral("Save to Disk Image");
    if (!opened_.ShowsItsListing())
        return ShowNothingToWrite(dialogs_, &window_, title, QStringLiteral("save"),
                                  opened_.FailedLoad(), opened_.LoadCancelled());
    // The file is read again for its tokenized program, as Save Tokenized does.
    const ResolvedInput input = ResolveInput(opened_.Input());
    if (!input.error.empty())
        return ShowNothingToWrite(dialogs_, &window_, title, QStringLiteral("save"), opened_.Path(),
                                  false);
    const std::optional<MemberPath>& member = opened_.Member();
    const QString leaf =
        member ? Latin1(MemberLeafName(member->member)) : QFileInfo(opened_.Path()).fileName();
    notice_.Show(quillon::SaveToImage(
        dialogs_, &window_,
        {input.Source(), input.name.KindName(), state_.ListingText, leaf, opened_.Directory()}));
}

}  // namespace quillon
