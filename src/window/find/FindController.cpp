#include "FindController.h"

#include <QTextCursor>

#include <string>

#include "FindBar.h"
#include "charset/Utf8ListingConversion.h"
#include "listing/ListingSearch.h"
#include "listing/ProgramState.h"
#include "settings/Prefs.h"
#include "window/app/AnchorLayout.h"
#include "window/app/WindowControls.h"
#include "window/open/FileDrop.h"
#include "window/pane/ListingDocument.h"
#include "window/pane/ListingWidget.h"

namespace quillon {

FindController::FindController(QWidget& window, AnchorLayout& anchors, ListingDocument& pane,
                               const ProgramState& state, const TPrefs& prefs,
                               const HandlerGuard& guard)
    : window_(window), anchors_(anchors), pane_(pane), state_(state), prefs_(prefs), guard_(guard) {
    findAction_ = AddWindowAction(window_, *this, guard_, QStringLiteral("&Find..."),
                                  QKeySequence(Qt::CTRL | Qt::Key_F), [this] { OpenFindBar(); });
    AddWindowAction(window_, *this, guard_, QStringLiteral("Find Next"), QKeySequence(Qt::Key_F3),
                    [this] { FindNext(); });
    AddWindowAction(window_, *this, guard_, QStringLiteral("Find Previous"),
                    QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { FindPrevious(); });
}

void FindController::FitView(ListingWidget& view) {
    anchors_.SetBottomInset(&view, BarRoom());
}

int FindController::BarRoom() const {
    return bar_ == nullptr || bar_->isHidden() ? 0 : FindBar::Height + 2;
}

void FindController::CreateFindBar() {
    // Made when first asked for, after the window's own controls and the
    // listing, which it never moves.
    bar_ = new FindBar(&window_);
    connect(bar_, &FindBar::SearchChanged, this, guard_.Slot([this] {
        if (ListingWidget* view = pane_.View()) Find(view->SelectionStartByte(), true);
    }));
    connect(bar_, &FindBar::NextRequested, this, guard_.Slot([this] { FindNext(); }));
    connect(bar_, &FindBar::PreviousRequested, this, guard_.Slot([this] { FindPrevious(); }));
    connect(bar_, &FindBar::CloseRequested, this, [this] { CloseFindBar(); });
    PassDropsOn(bar_);
    for (QWidget* part : bar_->findChildren<QWidget*>()) PassDropsOn(part);
    // It takes the bottom of the listing's place, at the listing's width; the
    // listing stays anchored at its full size and leaves it that room only
    // while the bar shows.
    bar_->setGeometry(ListingMargin, window_.height() - ListingBottomMargin - FindBar::Height,
                      window_.width() - 2 * ListingMargin, FindBar::Height);
    anchors_.Anchor(bar_, AnchorLayout::Left | AnchorLayout::Right | AnchorLayout::Bottom);
}

void FindController::OpenFindBar() {
    if (bar_ == nullptr) CreateFindBar();
    if (bar_->isHidden()) {
        bar_->show();
        anchors_.SetBottomInset(pane_.View(), BarRoom());
    }
    bar_->Open();
}

void FindController::CloseFindBar() {
    if (BarRoom() == 0) return;
    bar_->hide();
    anchors_.SetBottomInset(pane_.View(), 0);
    pane_.View()->setFocus();
}

void FindController::FindNext() {
    if (BarRoom() == 0 || bar_->Text().isEmpty()) return OpenFindBar();
    const QTextCursor cursor = pane_.View()->textCursor();
    // From just after the start of the match shown, or from the caret.
    const std::size_t from = pane_.View()->SelectionStartByte() + (cursor.hasSelection() ? 1 : 0);
    Find(from, true);
}

void FindController::FindPrevious() {
    if (BarRoom() == 0 || bar_->Text().isEmpty()) return OpenFindBar();
    Find(pane_.View()->SelectionStartByte(), false);
}

void FindController::Find(std::size_t from, bool forward) {
    // What is typed is what the pane shows: it is looked for as the bytes
    // that the chosen set shows that way (a graphic as its pair).
    const QList<uint> typed = bar_->Text().toUcs4();
    if (typed.isEmpty()) return bar_->ShowFound();
    const auto needle = TextAsBytes(std::u32string(typed.begin(), typed.end()), prefs_.Charset);
    if (!needle) return bar_->ShowNotFound();
    const auto found = FindInListing(state_.ListingText, *needle, from,
                                     forward ? SearchDirection::Forward : SearchDirection::Backward,
                                     bar_->MatchCase());
    if (!found) return bar_->ShowNotFound();
    pane_.View()->SelectBytes(found->start, needle->size());
    if (!found->wrapped)
        bar_->ShowFound();
    else if (forward)
        bar_->ShowNotice(QStringLiteral("Reached the end, continued from the top"));
    else
        bar_->ShowNotice(QStringLiteral("Reached the top, continued from the end"));
}

}  // namespace quillon
