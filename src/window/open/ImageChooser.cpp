#include "ImageChooser.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "listing/ListingBuilder.h"
#include "window/app/Latin1Text.h"
#include "window/pane/ReadableColour.h"

namespace quillon {

ImageChooser::ImageChooser(QWidget* parent, const QString& image, const QList<ImageChoice>& rows,
                           const QStringList& notices)
    : QDialog(parent), rows_(rows) {
    setObjectName(QStringLiteral("ImageChooser"));
    setWindowTitle(QStringLiteral("Open from %1").arg(image));
    auto* layout = new QVBoxLayout(this);

    if (!notices.isEmpty()) {
        auto* noticeLabel = new QLabel(notices.join(u'\n'), this);
        noticeLabel->setObjectName(QStringLiteral("ImageNotices"));
        noticeLabel->setWordWrap(true);
        layout->addWidget(noticeLabel);
    }

    members_ = new QTreeWidget(this);
    members_->setObjectName(QStringLiteral("ImageMembers"));
    members_->setColumnCount(4);
    members_->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Kind"),
                               QStringLiteral("Bytes"), QStringLiteral("Note")});
    members_->setRootIsDecorated(false);
    members_->setUniformRowHeights(true);
    // Greyed, and still to be read: the disabled text's own grey is paler
    // than readable text (1.9:1 on white in the usual light scheme).
    const QPalette shown = members_->palette();
    const QColor greyed =
        ReadableOn(shown.color(QPalette::Disabled, QPalette::Text), shown.color(QPalette::Base));
    for (const ImageChoice& row : rows_) {
        // The row itself says why it does not open.
        auto* item = new QTreeWidgetItem(
            members_, {row.name, row.kind, Latin1(FormatCount(row.size)), row.problem});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        if (row.Opens()) continue;
        for (int column = 0; column < members_->columnCount(); ++column) {
            item->setForeground(column, greyed);
            item->setToolTip(column, row.problem);
        }
    }
    members_->header()->setStretchLastSection(false);
    members_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    members_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    members_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    members_->header()->setSectionResizeMode(3, QHeaderView::Stretch);
    layout->addWidget(members_);

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("MemberProblem"));
    problem_->setWordWrap(true);
    layout->addWidget(problem_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Open)->setDefault(true);
    layout->addWidget(buttons_);

    connect(buttons_, &QDialogButtonBox::accepted, this, &ImageChooser::OpenCurrent);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Only a double click: a platform that activates items on a single click
    // would otherwise open a member while the user is still looking.
    connect(members_, &QTreeWidget::itemDoubleClicked, this, &ImageChooser::OpenCurrent);
    connect(members_, &QTreeWidget::currentItemChanged, this, &ImageChooser::CurrentChanged);

    // The first row that opens is current, so that Enter opens it at once.
    int first = 0;
    while (first < rows_.size() && !rows_[first].Opens()) ++first;
    if (!rows_.isEmpty())
        members_->setCurrentItem(members_->topLevelItem(first < rows_.size() ? first : 0));
    CurrentChanged();
    members_->setFocus();
    resize(620, 280);
}

int ImageChooser::Chosen() const {
    QTreeWidgetItem* item = members_->currentItem();
    return item == nullptr ? -1 : members_->indexOfTopLevelItem(item);
}

void ImageChooser::CurrentChanged() {
    const int at = Chosen();
    const bool opens = at >= 0 && rows_[at].Opens();
    buttons_->button(QDialogButtonBox::Open)->setEnabled(opens);
    problem_->setText(at < 0 || opens
                          ? QString()
                          : QStringLiteral("Cannot be opened: %1").arg(rows_[at].problem));
    problem_->setVisible(!problem_->text().isEmpty());
}

void ImageChooser::OpenCurrent() {
    const int at = Chosen();
    if (at >= 0 && rows_[at].Opens()) accept();
}

}  // namespace quillon
