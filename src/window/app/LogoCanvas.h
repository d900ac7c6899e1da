#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace quillon {

// The MSX logo in the window's top-right corner. It paints itself on every
// paint request, so the logo comes back whenever it is uncovered, also while a
// modal file dialog runs its own loop, and no repaint goes through the
// window's handlers.
class LogoCanvas : public QWidget {
  public:
    // The picture's own background; the canvas is larger than the picture by
    // a strip on the right and at the bottom, cleared in this colour.
    static inline const QColor ClearColour{236, 233, 216};

    explicit LogoCanvas(QWidget* parent);

    // Shows image from now on (LogoImage, loaded once the window is set up).
    void SetImage(const QImage& image);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
};

}  // namespace quillon
