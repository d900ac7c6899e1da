#include "FindBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QToolButton>

namespace quillon {

namespace {

QToolButton* MakeButton(QWidget* parent, const char* name, const QString& text,
                        const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    // The field keeps the focus while the buttons are clicked.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

FindBar::FindBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FindBar"));
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 1, 0, 1);
    row->setSpacing(4);

    auto* label = new QLabel(QStringLiteral("Find:"), this);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("FindField"));
    field_->setClearButtonEnabled(true);
    label->setBuddy(field_);
    previous_ = MakeButton(this, "FindPrevious", QStringLiteral("Previous"),
                           QStringLiteral("Previous match (Shift+F3)"));
    next_ = MakeButton(this, "FindNext", QStringLiteral("Next"), QStringLiteral("Next match (F3)"));
    matchCase_ = new QCheckBox(QStringLiteral("Match case"), this);
    matchCase_->setObjectName(QStringLiteral("FindMatchCase"));
    matchCase_->setFocusPolicy(Qt::NoFocus);
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("FindNotice"));
    close_ = MakeButton(this, "FindClose", QStringLiteral("\u00D7"),
                        QStringLiteral("Close the find bar (Escape)"));

    row->addWidget(label);
    row->addWidget(field_, 2);
    row->addWidget(previous_);
    row->addWidget(next_);
    row->addWidget(matchCase_);
    row->addWidget(notice_, 1);
    row->addWidget(close_);

    connect(field_, &QLineEdit::textChanged, this, &FindBar::SearchChanged);
    connect(matchCase_, &QCheckBox::toggled, this, &FindBar::SearchChanged);
    connect(previous_, &QToolButton::clicked, this, &FindBar::PreviousRequested);
    connect(next_, &QToolButton::clicked, this, &FindBar::NextRequested);
    connect(close_, &QToolButton::clicked, this, &FindBar::CloseRequested);
    hide();
}

QString FindBar::Text() const {
    return field_->text();
}

bool FindBar::MatchCase() const {
    return matchCase_->isChecked();
}

void FindBar::Open() {
    show();
    raise();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

void FindBar::ShowFound() {
    field_->setPalette(QPalette());
    notice_->clear();
}

void FindBar::ShowNotFound() {
    // The field takes a tint of red over the theme's own background, which
    // keeps the text readable on light and dark themes alike.
    QPalette marked;
    const QColor base = marked.color(QPalette::Base);
    const QColor tinted =
        QColor::fromRgbF(base.redF() * 0.7f + 0.3f, base.greenF() * 0.7f, base.blueF() * 0.7f);
    marked.setColor(QPalette::Base, tinted);
    field_->setPalette(marked);
    notice_->setText(QStringLiteral("not found"));
}

void FindBar::ShowNotice(const QString& notice) {
    field_->setPalette(QPalette());
    notice_->setText(notice);
}

QString FindBar::Notice() const {
    return notice_->text();
}

void FindBar::keyPressEvent(QKeyEvent* event) {
    // The keys the field passes on: Enter steps through the matches instead
    // of pressing the window's default button, Escape closes the bar instead
    // of quitting.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (event->modifiers() & Qt::ShiftModifier)
                emit PreviousRequested();
            else
                emit NextRequested();
            event->accept();
            return;
        case Qt::Key_Escape:
            emit CloseRequested();
            event->accept();
            return;
        default: QWidget::keyPressEvent(event);
    }
}

}  // namespace quillon
