#include "NoticeLabel.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>

#include <algorithm>

#include "ListingDocument.h"
#include "ListingWidget.h"
#include "window/app/HandlerGuard.h"

namespace quillon {

namespace {

// Pixels between the notice and the edges of the listing's text.
constexpr int Inset = 8;

}  // namespace

NoticeLabel::NoticeLabel(QWidget& window, const ListingDocument& pane, const HandlerGuard& guard)
    : window_(window), pane_(pane) {
    findings_ = new QAction(QStringLiteral("F&indings"), this);
    findings_->setEnabled(false);
    connect(findings_, &QAction::triggered, this,
            guard.Slot([this] { Present(loadText_, loadStays_); }));
}

void NoticeLabel::Create() {
    label_ = new QLabel(&window_);
    label_->setObjectName(QStringLiteral("Notice"));
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setAutoFillBackground(true);
    label_->setBackgroundRole(QPalette::ToolTipBase);
    label_->setForegroundRole(QPalette::ToolTipText);
    label_->setFrameShape(QFrame::Box);
    label_->setMargin(3);
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { Expire(); });
}

void NoticeLabel::Show(const QString& text) {
    if (!text.isEmpty()) return Present(text, false);
    if (timer_ != nullptr) timer_->stop();
    Expire();
}

void NoticeLabel::TellLoad(const QString& text, bool stays) {
    loadText_ = text;
    loadStays_ = stays && !text.isEmpty();
    findings_->setEnabled(!text.isEmpty());
    if (!text.isEmpty()) Present(text, stays);
}

void NoticeLabel::ForgetLoad() {
    TellLoad(QString(), false);
    Show(QString());  // nothing stays now
}

void NoticeLabel::Present(const QString& text, bool stays) {
    if (text.isEmpty()) return;
    if (label_ == nullptr) Create();
    label_->setText(text);
    Place();
    label_->raise();
    label_->show();
    if (stays)
        timer_->stop();
    else
        timer_->start(showingMs_);
}

void NoticeLabel::Expire() {
    if (label_ != nullptr) label_->hide();
    if (loadStays_) Present(loadText_, true);
}

void NoticeLabel::Place() {
    const ListingWidget* view = pane_.View();
    if (label_ == nullptr || view == nullptr) return;
    // The text area of the listing, without its scroll bars, in the window.
    const QWidget* text = view->viewport();
    const QRect area(text->mapTo(&window_, QPoint(0, 0)), text->size());
    // As wide as its longest line, and no wider than the listing's text:
    // a longer line wraps.
    const QFontMetrics metrics(label_->font());
    int longest = 0;
    for (const QString& line : label_->text().split(u'\n'))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    const QMargins frame = label_->contentsMargins();
    const int extra =
        frame.left() + frame.right() + 2 * label_->margin() + 2 * label_->frameWidth();
    const int width = std::max(1, std::min(longest + extra + 1, area.width() - 2 * Inset));
    const int height =
        std::max(1, std::min(label_->heightForWidth(width), area.height() - 2 * Inset));
    label_->setGeometry(area.left() + Inset, area.bottom() + 1 - Inset - height, width, height);
}

void NoticeLabel::ViewShown(ListingWidget& view) {
    view.viewport()->installEventFilter(this);
    // The new listing is made over the notice: the notice comes back on top.
    if (label_ != nullptr && label_->isVisible()) {
        Place();
        label_->raise();
    }
}

bool NoticeLabel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && label_ != nullptr && label_->isVisible()) Place();
    return ListingController::eventFilter(watched, event);
}

QString NoticeLabel::Text() const {
    return label_ == nullptr || label_->isHidden() ? QString() : label_->text();
}

}  // namespace quillon
