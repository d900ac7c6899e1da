#include "ContextMenuKey.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>

#include "ListingController.h"

namespace quillon {

void AddContextMenuKey(QWidget& window, QObject& context, const HandlerGuard& guard) {
    AddShortcut(window, context, guard, QKeySequence(Qt::SHIFT | Qt::Key_F10), [&window] {
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr || !window.isAncestorOf(focused)) return;
        // Where the Menu key puts it: at the caret of a control that has one.
        const QPoint at = focused->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, focused->mapToGlobal(at));
        QCoreApplication::sendEvent(focused, &event);
    });
}

}  // namespace quillon
