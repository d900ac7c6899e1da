#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "charset/CharacterSet.h"
#include "listing/ListingArea.h"

#include "ListingWidget.h"

namespace quillon {

// The window's listing area: the ListingArea that the loaders write the
// listing into, which holds its bytes, and the ListingWidget that shows
// them. The text lives in a byte string, so that a load appends its lines
// without touching the widget; the widget shows it whenever the pane is not
// locked. The widget is replaced on every rebuild, the text stays. A load
// that works hands the string over to ListingText, which the pane then shows
// from: the window holds the listing's bytes once.
class ListingDocument : public ListingArea {
  public:
    void Append(std::string_view lines) override;
    void SetText(std::string_view text) override;
    void CopyText(std::string& to) const override { to.assign(Current()); }
    // Moved, not swapped: the previous listing's storage is given back.
    void HandOverText(std::string& to) override;
    void Reserve(std::size_t bytes) override { text_.reserve(bytes); }

    // The widget now showing the text; nullptr before the first rebuild.
    ListingWidget* View() const { return view_; }
    // Makes view the pane's widget and shows the text in it.
    void Attach(ListingWidget* view);

    // Told between the pieces of a long text as it fills the widget, from now
    // on; an empty one tells nothing.
    void SetFillProgress(ListingWidget::FillProgress progress) {
        fillProgress_ = std::move(progress);
    }
    // Whether the widget shows the whole text: false after a fill that the
    // progress stopped.
    bool ShowsWholeText() const { return wholeText_; }

    // Shows the text in set from now on, the selection kept on its bytes.
    void SetCharacterSet(CharacterSet set);

    // Suspends redrawing and selection events and remembers the selection.
    void Lock();
    // Shows what changed meanwhile and restores the remembered selection. On a
    // widget that came after the lock (a rebuild) there is nothing to undo.
    void Unlock();

  private:
    void ShowIfUnlocked();
    void Show() { wholeText_ = view_->ShowText(Current(), fillProgress_); }
    // The text shown: the pane's own, or the string it was handed over to.
    const std::string& Current() const { return handedTo_ != nullptr ? *handedTo_ : text_; }
    // Takes the text back from where it was handed over, before a change.
    void TakeBack();
    // Tells the widget where the text it shows is now.
    void BytesMoved();

    std::string text_;
    const std::string* handedTo_ = nullptr;
    CharacterSet set_ = DefaultCharacterSet;
    ListingWidget* view_ = nullptr;
    bool locked_ = false;
    // The widget that was locked, until a rebuild replaces it.
    ListingWidget* lockedView_ = nullptr;
    bool stale_ = false;  // the locked widget does not show text_
    ListingWidget::FillProgress fillProgress_;
    bool wholeText_ = true;
    // The remembered selection, as byte offsets: it stays on its bytes
    // whatever set they are shown in meanwhile.
    std::size_t lockedAnchor_ = 0;
    std::size_t lockedPosition_ = 0;
};

// The listing locked for as long as a load or a save runs.
class LockedPane {
  public:
    explicit LockedPane(ListingDocument& pane) : pane_(pane) { pane_.Lock(); }
    ~LockedPane() { pane_.Unlock(); }
    LockedPane(const LockedPane&) = delete;
    LockedPane& operator=(const LockedPane&) = delete;

  private:
    ListingDocument& pane_;
};

}  // namespace quillon
