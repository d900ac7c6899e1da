#pragma once

#include <QList>
#include <QMargins>
#include <QRect>

#include <string>
#include <utility>

#include "settings/Prefs.h"

class QWidget;

namespace quillon {

class Dialogs;

// Where the window is put at start and which of its shapes the preferences
// file gets back at the end. The file also holds the listing's choices (wrap,
// colours, zoom, character set, font), which the view options own; this
// class only carries them through.
class WindowPlacement {
  public:
    // file is in the system's bytes for the name.
    explicit WindowPlacement(std::string file) : file_(std::move(file)) {}

    const std::string& File() const { return file_; }

    // Fills prefs from the file. On a first run (no file) it computes the
    // first-run placement on the desktop and writes the file at once, still
    // with the window's present shape: the new placement reaches it at exit.
    void Load(TPrefs& prefs, Dialogs& desktop, const QWidget& window);
    // Writes the file: the window's remembered shape and prefs' choices.
    void Save(const TPrefs& prefs, const QWidget& window) const;

    // To be called on every move and resize of the window.
    void Follow(const QWidget& window);
    // The window's client area, or while it is minimised the one it had before.
    QRect Remembered(const QWidget& window) const;

  private:
    std::string file_;
    QRect shape_;
};

// The window's shape as the preferences give it, held within what a QRect
// and a widget can take.
QRect PlaceableShape(const TPrefs& prefs);

// The window's client area, client, moved where it must be so that its frame
// (client grown by frame) can be seen. A frame that lies on the screens'
// areas is left exactly where it is; any other is moved onto the area nearest
// to client's top-left corner, at its size or, where it is larger than that
// area, cut to it. No screens, no move.
QRect OnScreen(const QRect& client, const QMargins& frame, const QList<QRect>& screens);

// The frame the window system puts around window, as far as it is known yet.
QMargins FrameMargins(const QWidget& window);

}  // namespace quillon
