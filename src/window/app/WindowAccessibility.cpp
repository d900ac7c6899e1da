#include "WindowAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>
#include <QWidget>

#include "LogoCanvas.h"
#include "MainWindow.h"

namespace quillon {

namespace {

// The main window, with only its shown children. Qt's own interface lists
// every child widget, hidden or not.
class ShownChildren : public QAccessibleWidget {
  public:
    explicit ShownChildren(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(Shown().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> shown = Shown();
        return index >= 0 && index < shown.size()
                   ? QAccessible::queryAccessibleInterface(shown[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) return -1;
        return static_cast<int>(Shown().indexOf(qobject_cast<QWidget*>(child->object())));
    }

  private:
    QList<QWidget*> Shown() const {
        QList<QWidget*> shown;
        for (QObject* object : widget()->children())
            if (auto* child = qobject_cast<QWidget*>(object);
                child != nullptr && !child->isWindow() && !child->isHidden())
                shown << child;
        return shown;
    }
};

QAccessibleInterface* WindowInterface(const QString&, QObject* object) {
    if (auto* window = dynamic_cast<MainWindow*>(object)) return new ShownChildren(window);
    if (auto* logo = dynamic_cast<LogoCanvas*>(object))
        return new QAccessibleWidget(logo, QAccessible::Graphic);
    return nullptr;
}

}  // namespace

void InstallWindowAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(WindowInterface);
        return true;
    }();
    static_cast<void>(installed);
}

}  // namespace quillon
