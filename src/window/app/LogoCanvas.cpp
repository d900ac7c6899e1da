#include "LogoCanvas.h"

#include <QPainter>

namespace quillon {

LogoCanvas::LogoCanvas(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted below, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LogoCanvas::SetImage(const QImage& image) {
    image_ = image;
    update();
}

void LogoCanvas::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), ClearColour);
    // Alpha blending, so that the picture shows in its own colours, untinted.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, image_);
}

}  // namespace quillon
