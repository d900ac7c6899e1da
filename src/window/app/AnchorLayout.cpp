#include "AnchorLayout.h"

#include <QWidget>

#include <algorithm>

namespace quillon {

namespace {

// One axis: start and length of a control whose near and far edges may be tied.
void Place(bool nearTied, bool farTied, int start, int length, int referenceSize, int size,
           int& newStart, int& newLength) {
    const int farDistance = referenceSize - (start + length);
    newStart = start;
    newLength = length;
    if (nearTied && farTied)
        newLength = std::max(0, size - farDistance - start);
    else if (farTied)
        newStart = size - farDistance - length;
}

}  // namespace

AnchorLayout::AnchorLayout(QWidget* window) : QLayout(window) {
    setContentsMargins(0, 0, 0, 0);
    // The window sets its own minimum size; the layout must not impose one.
    setSizeConstraint(QLayout::SetNoConstraint);
}

AnchorLayout::~AnchorLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void AnchorLayout::Anchor(QWidget* widget, int edges) {
    addChildWidget(widget);
    anchors_.append({new QWidgetItem(widget), edges, widget->geometry(), parentWidget()->size()});
    invalidate();
}

void AnchorLayout::SetBottomInset(QWidget* widget, int pixels) {
    for (Anchored& a : anchors_)
        if (a.item->widget() == widget) a.bottomInset = pixels;
    setGeometry(parentWidget()->rect());
}

int AnchorLayout::BottomInset(const QWidget* widget) const {
    for (const Anchored& a : anchors_)
        if (a.item->widget() == widget) return a.bottomInset;
    return 0;
}

void AnchorLayout::addItem(QLayoutItem* item) {
    // Items added without anchors stay where they are.
    const QRect place = item->widget() ? item->widget()->geometry() : item->geometry();
    anchors_.append({item, Left | Top, place, parentWidget()->size()});
}

QLayoutItem* AnchorLayout::itemAt(int index) const {
    return index >= 0 && index < anchors_.size() ? anchors_[index].item : nullptr;
}

QLayoutItem* AnchorLayout::takeAt(int index) {
    if (index < 0 || index >= anchors_.size()) return nullptr;
    return anchors_.takeAt(index).item;
}

QSize AnchorLayout::sizeHint() const {
    return anchors_.isEmpty() ? QSize() : anchors_.first().reference;
}

void AnchorLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    for (const Anchored& a : anchors_) {
        int x, y, width, height;
        Place(a.edges & Left, a.edges & Right, a.place.x(), a.place.width(), a.reference.width(),
              rect.width(), x, width);
        Place(a.edges & Top, a.edges & Bottom, a.place.y(), a.place.height(), a.reference.height(),
              rect.height(), y, height);
        height = std::max(0, height - a.bottomInset);
        // Straight to the widget: a layout item would bend the size to the
        // widget's size hints, and the controls have exact sizes.
        if (QWidget* widget = a.item->widget())
            widget->setGeometry(rect.x() + x, rect.y() + y, width, height);
        else
            a.item->setGeometry(QRect(rect.x() + x, rect.y() + y, width, height));
    }
}

}  // namespace quillon
