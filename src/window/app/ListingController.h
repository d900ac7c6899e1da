#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QShortcut>
#include <QWidget>

#include "HandlerGuard.h"

namespace quillon {

class ListingWidget;

// One of the window's jobs on the listing, with its own actions and
// shortcuts. Every rebuild of the listing area makes a new widget, which the
// window hands to each controller in the order they were added: to fit it
// before it shows the text, and once it shows it. The listing's context menu
// offers each controller's menu actions, in the same order, after the
// widget's own Copy and Select All.
class ListingController : public QObject {
  public:
    virtual void FitView(ListingWidget& /*view*/) {}
    virtual void ViewShown(ListingWidget& /*view*/) {}
    virtual QList<QAction*> MenuActions() const { return {}; }
};

// An action of window, which its keys reach anywhere in it, running handler
// through guard when triggered, for as long as context lives.
template <typename Handler>
QAction* AddWindowAction(QWidget& window, QObject& context, const HandlerGuard& guard,
                         const QString& text, const QKeySequence& keys, Handler handler) {
    auto* action = new QAction(text, &window);
    action->setShortcut(keys);
    QObject::connect(action, &QAction::triggered, &context, guard.Slot(handler));
    window.addAction(action);
    return action;
}

// keys run handler through guard anywhere in window, for as long as context lives.
template <typename Handler>
void AddShortcut(QWidget& window, QObject& context, const HandlerGuard& guard,
                 const QKeySequence& keys, Handler handler) {
    auto* shortcut = new QShortcut(keys, &window);
    QObject::connect(shortcut, &QShortcut::activated, &context, guard.Slot(handler));
}

}  // namespace quillon
