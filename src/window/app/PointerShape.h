#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace quillon {

// A mouse pointer shown over the whole application for as long as the object
// lives: the busy one while a handler works, the normal one while a dialog
// waits for the user in the middle of such a handler.
class PointerShape {
  public:
    explicit PointerShape(Qt::CursorShape shape) {
        QGuiApplication::setOverrideCursor(QCursor(shape));
    }
    ~PointerShape() { QGuiApplication::restoreOverrideCursor(); }
    PointerShape(const PointerShape&) = delete;
    PointerShape& operator=(const PointerShape&) = delete;
};

}  // namespace quillon
