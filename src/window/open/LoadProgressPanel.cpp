#include "LoadProgressPanel.h"

#include <QApplication>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace quillon {

LoadProgressPanel::LoadProgressPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("LoadProgress"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel(this);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("LoadProgressBar"));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("CancelLoadButton"));
    layout->addWidget(label_);
    layout->addWidget(bar_);
    layout->addWidget(cancel_, 0, Qt::AlignRight);
    connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
    hide();
}

void LoadProgressPanel::Begin(const QString& name, std::int64_t size, int delayMs) {
    label_->setText(QStringLiteral("Loading ") + name);
    size_ = size;
    delayMs_ = delayMs;
    running_ = true;
    cancelled_ = false;
    // Percent, so that files over 2 GB fit the bar's int; an unknown size
    // shows as a busy bar.
    bar_->setRange(0, size > 0 ? 100 : 0);
    bar_->setValue(0);
    clock_.start();
}

bool LoadProgressPanel::Report(std::int64_t bytesRead) {
    if (!running_) return true;
    if (isHidden()) {
        if (clock_.elapsed() < delayMs_) return !cancelled_;
        Place();
        show();
        raise();
        cancel_->setFocus();
        emit Shown();
    }
    if (size_ > 0)
        bar_->setValue(static_cast<int>(std::min<std::int64_t>(100, bytesRead * 100 / size_)));
    // The window repaints, and takes Escape and the Cancel button, while the
    // load goes on; everything else the window refuses until it ends.
    QApplication::processEvents();
    return !cancelled_;
}

void LoadProgressPanel::Continue(const QString& label, std::int64_t size) {
    label_->setText(label);
    size_ = size;
    bar_->setRange(0, size > 0 ? 100 : 0);
    bar_->setValue(0);
}

void LoadProgressPanel::End() {
    running_ = false;
    hide();
}

void LoadProgressPanel::Place() {
    const QWidget* window = parentWidget();
    const int width = std::min(320, window->width() - 20);
    resize(width, sizeHint().height());
    move((window->width() - width) / 2, (window->height() - height()) / 2);
}

}  // namespace quillon
