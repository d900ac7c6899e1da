#include "WindowPlacement.h"

#include <QRegion>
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

QRect OnScreen(const QRect& client, const QMargins& frame, const QList<QRect>& screens) {
    const QRect outer = client.marginsAdded(frame);
    QRegion areas;
    for (const QRect& area : screens) areas += area;
    if (screens.isEmpty() || areas.intersected(outer) == QRegion(outer)) return client;

    const QPoint corner = client.topLeft();
    auto distance = [corner](const QRect& area) {
        auto gap = [](std::int64_t value, std::int64_t low, std::int64_t high) {
            return value < low ? low - value : value > high ? value - high : 0;
        };
        const std::int64_t dx = gap(corner.x(), area.left(), area.right());
        const std::int64_t dy = gap(corner.y(), area.top(), area.bottom());
        return dx * dx + dy * dy;
    };
    const QRect area = *std::min_element(
        screens.begin(), screens.end(),
        [&](const QRect& a, const QRect& b) { return distance(a) < distance(b); });
    // A size that cannot fit that area is as off the screens as a place is
    // (a file kept from a larger monitor, or Window_H=2147483647): the frame
    // is cut to the area, and the window's own minimum size still holds.
    const QSize size(std::min(client.width(), area.width() - frame.left() - frame.right()),
                     std::min(client.height(), area.height() - frame.top() - frame.bottom()));
    const QRect fitted = QRect(client.topLeft(), size).marginsAdded(frame);
    auto fit = [](int start, int length, int low, int span) {
        return length >= span ? low : std::clamp(start, low, low + span - length);
    };
    const QPoint moved(fit(fitted.x(), fitted.width(), area.x(), area.width()),
                       fit(fitted.y(), fitted.height(), area.y(), area.height()));
    return QRect(moved + QPoint(frame.left(), frame.top()), size);
}

QMargins FrameMargins(const QWidget& window) {
    const QRect client = window.geometry();
    const QRect outer = window.frameGeometry();
    return QMargins(client.left() - outer.left(), client.top() - outer.top(),
                    outer.right() - client.right(), outer.bottom() - client.bottom());
}

}  // namespace quillon
