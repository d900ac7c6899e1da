#include "ListingPane.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "ListingView.h"

namespace quillon {

void ListingPane::Append(std::string_view lines) {
    TakeBack();
    text_.append(lines);
    ShowIfUnlocked();
}

void ListingPane::SetText(std::string_view text) {
    handedTo_ = nullptr;
    text_.assign(text);
    ShowIfUnlocked();
}

void ListingPane::HandOverText(std::string& to) {
    TakeBack();
    to = std::move(text_);
    text_ = std::string();
    handedTo_ = &to;
}

void ListingPane::TakeBack() {
    if (handedTo_ == nullptr) return;
    text_ = *handedTo_;
    handedTo_ = nullptr;
}

void ListingPane::Attach(ListingView* view) {
    view_ = view;
    lockedView_ = nullptr;
    stale_ = false;
    if (view_ != nullptr) view_->ShowText(Current());
}

void ListingPane::Lock() {
    if (view_ == nullptr || locked_) return;
    locked_ = true;
    lockedView_ = view_;
    const QTextCursor cursor = view_->textCursor();
    lockedAnchor_ = cursor.anchor();
    lockedPosition_ = cursor.position();
    view_->SetQuiet(true);
    view_->setUpdatesEnabled(false);
}

void ListingPane::Unlock() {
    if (!locked_) return;
    locked_ = false;
    if (lockedView_ == nullptr) return;  // the locked widget is gone with its lock
    lockedView_ = nullptr;
    if (stale_) view_->ShowText(Current());
    stale_ = false;
    const int end = static_cast<int>(view_->document()->characterCount()) - 1;
    QTextCursor cursor = view_->textCursor();
    cursor.setPosition(std::clamp(lockedAnchor_, 0, end));
    cursor.setPosition(std::clamp(lockedPosition_, 0, end), QTextCursor::KeepAnchor);
    view_->setTextCursor(cursor);
    view_->setUpdatesEnabled(true);
    view_->SetQuiet(false);
}

void ListingPane::ShowIfUnlocked() {
    if (view_ == nullptr) return;
    if (lockedView_ == view_)
        stale_ = true;
    else
        view_->ShowText(Current());
}

}  // namespace quillon
