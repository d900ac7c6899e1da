#include "ListingDocument.h"

#include <QTextCursor>

#include "ListingWidget.h"

namespace quillon {

void ListingDocument::Append(std::string_view lines) {
    TakeBack();
    text_.append(lines);
    ShowIfUnlocked();
}

void ListingDocument::SetText(std::string_view text) {
    handedTo_ = nullptr;
    // Swapped with a fresh string: assigning keeps the capacity (a short text
    // is copied into it, even moved), and a one-line message in place of a
    // cancelled load kept the gigabyte reserved for it.
    std::string fresh(text);
    text_.swap(fresh);
    ShowIfUnlocked();
}

void ListingDocument::HandOverText(std::string& to) {
    TakeBack();
    to = std::move(text_);
    text_ = std::string();
    handedTo_ = &to;
    BytesMoved();
}

void ListingDocument::TakeBack() {
    if (handedTo_ == nullptr) return;
    text_ = *handedTo_;
    handedTo_ = nullptr;
    BytesMoved();
}

void ListingDocument::BytesMoved() {
    // The widget reads the bytes again for the colours of the lines it paints:
    // it must read them where they are now (a short string is not moved
    // with its storage).
    if (view_ != nullptr) view_->BytesMovedTo(Current());
}

void ListingDocument::Attach(ListingWidget* view) {
    view_ = view;
    lockedView_ = nullptr;
    stale_ = false;
    if (view_ == nullptr) return;
    view_->SetCharacterSet(set_);
    Show();
}

void ListingDocument::SetCharacterSet(CharacterSet set) {
    set_ = set;
    if (view_ == nullptr || view_->ShownCharacterSet() == set) return;
    if (lockedView_ == view_) {
        view_->SetCharacterSet(set);
        stale_ = true;
    } else {
        view_->ShowIn(set, Current());
    }
}

void ListingDocument::Lock() {
    if (view_ == nullptr || locked_) return;
    locked_ = true;
    lockedView_ = view_;
    const QTextCursor cursor = view_->textCursor();
    lockedAnchor_ = view_->BytePosition(cursor.anchor());
    lockedPosition_ = view_->BytePosition(cursor.position());
    view_->SetQuiet(true);
    view_->setUpdatesEnabled(false);
}

void ListingDocument::Unlock() {
    if (!locked_) return;
    locked_ = false;
    if (lockedView_ == nullptr) return;  // the locked widget is gone with its lock
    lockedView_ = nullptr;
    if (stale_) Show();
    stale_ = false;
    // ShownPosition keeps both within the text, which may have shrunk.
    QTextCursor cursor = view_->textCursor();
    cursor.setPosition(view_->ShownPosition(lockedAnchor_));
    cursor.setPosition(view_->ShownPosition(lockedPosition_), QTextCursor::KeepAnchor);
    view_->setTextCursor(cursor);
    view_->setUpdatesEnabled(true);
    view_->SetQuiet(false);
}

void ListingDocument::ShowIfUnlocked() {
    if (view_ == nullptr) return;
    if (lockedView_ == view_)
        stale_ = true;
    else
        Show();
}

}  // namespace quillon
