#pragma once

#include <QList>
#include <QString>

#include "window/app/ListingController.h"

class QAction;
class QEvent;
class QLabel;
class QTimer;
class QWidget;

namespace quillon {

class HandlerGuard;
class ListingDocument;

// A short message over the bottom left of the listing: what a load, a search
// or a step through the lines has to tell that is not the listing's text. It
// wraps within the listing's text, clear of its scroll bars. A passing notice
// goes after a few seconds; what the last load told comes back with the
// context menu's "Findings", and the reason of a load that failed stays for
// as long as the listing shows its message.
class NoticeLabel : public ListingController {
  public:
    NoticeLabel(QWidget& window, const ListingDocument& pane, const HandlerGuard& guard);

    // Shows text for a few seconds; "" takes it away at once (and gives back
    // what stays of the last load).
    void Show(const QString& text);
    // What the load that has just ended tells ("" for nothing): shown for a
    // few seconds, or, when it stays, until the next load; a passing notice
    // meanwhile shows over it and then gives it back.
    void TellLoad(const QString& text, bool stays);
    // A load begins: the notice and what the last load told go.
    void ForgetLoad();
    // The notice shown now, "" when there is none.
    QString Text() const;
    // How long a passing notice shows (4 s unless set).
    void SetShowingTime(int ms) { showingMs_ = ms; }

    void ViewShown(ListingWidget& view) override;
    QList<QAction*> MenuActions() const override { return {findings_}; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Made when first shown, after the window's controls and the listing.
    void Create();
    // Shows text, for a few seconds unless it stays.
    void Present(const QString& text, bool stays);
    // Fits the notice to the listing's text area as it is now.
    void Place();
    // A passing notice has had its time.
    void Expire();

    QWidget& window_;
    const ListingDocument& pane_;
    QLabel* label_ = nullptr;
    QTimer* timer_ = nullptr;
    QAction* findings_ = nullptr;
    // What the last load told, and whether it stays while nothing else shows.
    QString loadText_;
    bool loadStays_ = false;
    int showingMs_ = 4000;
};

}  // namespace quillon
