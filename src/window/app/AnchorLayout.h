#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

namespace quillon {

// Keeps child widgets at fixed distances from the edges of their window, the
// way the window's controls are anchored: each anchored edge keeps the
// distance it had to the same edge of the window when it was anchored; a free
// edge keeps the control's width or height. A control anchored on both sides
// of an axis stretches; one anchored on neither stays in place.
class AnchorLayout : public QLayout {
  public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8, AllEdges = 15 };

    explicit AnchorLayout(QWidget* window);
    ~AnchorLayout() override;

    // Anchors widget, a child of the window, at its current geometry relative
    // to the window's current size.
    void Anchor(QWidget* widget, int edges);
    // Keeps the bottom edge of an anchored widget pixels further up than its
    // anchoring says, for as long as something else takes that room.
    void SetBottomInset(QWidget* widget, int pixels);
    int BottomInset(const QWidget* widget) const;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return static_cast<int>(anchors_.size()); }
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

  private:
    struct Anchored {
        QLayoutItem* item;
        int edges;
        QRect place;      // geometry when anchored
        QSize reference;  // the window's size at that moment
        int bottomInset = 0;
    };

    QList<Anchored> anchors_;
};

}  // namespace quillon
