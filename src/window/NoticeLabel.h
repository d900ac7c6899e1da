#pragma once

#include <QString>

class QLabel;
class QTimer;
class QWidget;

namespace quillon {

class ListingPane;

// A short message over the bottom left of the listing, gone after a few
// seconds: what a load, a search or a step through the lines has to tell
// that is not the listing's text.
class NoticeLabel {
  public:
    NoticeLabel(QWidget& window, const ListingPane& pane) : window_(window), pane_(pane) {}

    // Shows text; "" takes the notice away at once.
    void Show(const QString& text);
    // The notice shown last, "" once it has gone.
    QString Text() const;

  private:
    // Made when first shown, after the window's controls and the listing.
    void Create();

    QWidget& window_;
    const ListingPane& pane_;
    QLabel* label_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace quillon
