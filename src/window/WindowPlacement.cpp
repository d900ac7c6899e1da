#include "WindowPlacement.h"

#include <QWidget>

#include <algorithm>
#include <cstdint>

#include "Dialogs.h"

namespace quillon {

void WindowPlacement::Load(TPrefs& prefs, Dialogs& desktop, const QWidget& window) {
    if (LoadPrefsFile(file_, prefs)) return;
    const QSize size = desktop.DesktopSize();
    prefs = FirstRunPrefs(prefs, size.width(), size.height());
    Save(prefs, window);
}

void WindowPlacement::Save(const TPrefs& prefs, const QWidget& window) const {
    const QRect shape = Remembered(window);
    TPrefs written = prefs;
    written.X = shape.x();
    written.Y = shape.y();
    written.W = shape.width();
    written.H = shape.height();
    SavePrefsFile(file_, written);
}

void WindowPlacement::Follow(const QWidget& window) {
    // A minimised window keeps (or, on some systems, loses) its place; what
    // the user wants back is the shape from before.
    if (!window.isMinimized()) shape_ = window.geometry();
}

QRect WindowPlacement::Remembered(const QWidget& window) const {
    return window.isMinimized() ? shape_ : window.geometry();
}

// The preferences are used as read, but QRect keeps a right and a bottom edge
// in int: a position and a size near the 32-bit limits would overflow it. Qt
// caps widget sizes at QWIDGETSIZE_MAX; positions get the same bound, far
// beyond any desktop.
QRect PlaceableShape(const TPrefs& prefs) {
    auto bounded = [](std::int32_t value, int low) {
        return std::clamp<int>(value, low, QWIDGETSIZE_MAX);
    };
    return QRect(bounded(prefs.X, -QWIDGETSIZE_MAX), bounded(prefs.Y, -QWIDGETSIZE_MAX),
                 bounded(prefs.W, 0), bounded(prefs.H, 0));
}

}  // namespace quillon
