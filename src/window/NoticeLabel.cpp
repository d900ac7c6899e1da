#include "NoticeLabel.h"

#include <QLabel>
#include <QTimer>

#include "ListingPane.h"

namespace quillon {

void NoticeLabel::Create() {
    label_ = new QLabel(&window_);
    label_->setObjectName(QStringLiteral("Notice"));
    label_->setAutoFillBackground(true);
    label_->setBackgroundRole(QPalette::ToolTipBase);
    label_->setForegroundRole(QPalette::ToolTipText);
    label_->setFrameShape(QFrame::Box);
    label_->setMargin(3);
    timer_ = new QTimer(&window_);
    timer_->setSingleShot(true);
    timer_->setInterval(4000);
    QObject::connect(timer_, &QTimer::timeout, label_, &QWidget::hide);
}

void NoticeLabel::Show(const QString& text) {
    if (label_ == nullptr) Create();
    if (text.isEmpty()) {
        label_->hide();
        return;
    }
    label_->setText(text);
    label_->adjustSize();
    // Over the bottom left of the listing, clear of its scroll bar.
    const QRect listing = pane_.View()->geometry();
    label_->move(listing.left() + 8, listing.bottom() - label_->height() - 20);
    label_->raise();
    label_->show();
    timer_->start();
}

QString NoticeLabel::Text() const {
    return label_ == nullptr || label_->isHidden() ? QString() : label_->text();
}

}  // namespace quillon
