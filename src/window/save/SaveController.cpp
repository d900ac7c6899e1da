#include "SaveController.h"

#include <QPushButton>

#include <string>

#include "ListingSave.h"
#include "TokenizedSave.h"
#include "input/InputResolver.h"
#include "listing/ProgramState.h"
#include "window/app/PointerShape.h"
#include "window/open/OpenedFile.h"
#include "window/pane/ListingDocument.h"
#include "window/pane/NoticeLabel.h"

namespace quillon {

SaveController::SaveController(QWidget& window, QPushButton& saveButton, Dialogs& dialogs,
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
    connect(&saveButton_, &QPushButton::clicked, this, guard.Slot([this] { Save(); }));
    // What the button does, and nothing while it is disabled.
    AddShortcut(window_, *this, guard, QKeySequence::Save, [this] { saveButton_.click(); });
    separator_ = new QAction(&window_);
    separator_->setSeparator(true);
    saveTokenized_ = AddWindowAction(window_, *this, guard, QStringLiteral("Save &Tokenized..."),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                                     [this] { SaveTokenized(); });
}

void SaveController::Save() {
    PointerShape busy(Qt::WaitCursor);
    LockedPane locked(pane_);
    if (!opened_.ShowsItsListing())
        return ShowNoListingToSave(dialogs_, &window_, opened_.FailedLoad(),
                                   opened_.LoadCancelled());
    const std::optional<MemberPath>& member = opened_.Member();
    const QString proposed = member ? ProposedSaveName(member->image, member->member)
                             : opened_.Path().isEmpty() ? opened_.Directory()
                                                        : ProposedSaveName(opened_.Path());
    notice_.Show(SaveListingAs(dialogs_, &window_, state_.ListingText, proposed));
}

void SaveController::SaveTokenized() {
    // As the Save button: nothing before the first load, or while one runs.
    if (!saveButton_.isEnabled()) return;
    PointerShape busy(Qt::WaitCursor);
    LockedPane locked(pane_);
    if (!opened_.ShowsItsListing())
        return ShowNothingToTokenize(dialogs_, &window_, opened_.FailedLoad(),
                                     opened_.LoadCancelled());
    // The file is read again: a program's MSX-BASIC listing is not the one
    // shown, and a listing is tokenized from its bytes, as quillon-list does.
    const ResolvedInput input = ResolveInput(opened_.Input());
    if (!input.error.empty())
        return ShowNothingToTokenize(dialogs_, &window_, opened_.Path(), false);
    const std::optional<MemberPath>& member = opened_.Member();
    notice_.Show(SaveTokenizedAs(dialogs_, &window_, input.Source(), input.name.KindName(),
                                 member ? ProposedTokenizedName(member->image, member->member)
                                        : ProposedTokenizedName(opened_.Path())));
}

}  // namespace quillon
