#include "RenumberDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

#include "keywords/ProgramCodes.h"

namespace quillon {

namespace {

QSpinBox* NumberBox(QWidget* parent, const QString& name, int lowest, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // RENUM takes up to the highest line number for each of its numbers.
    box->setRange(lowest, codes::HighestLineNumber);
    box->setValue(value);
    return box;
}

}  // namespace

RenumberDialog::RenumberDialog(QWidget* parent, const RenumberRequest& suggested,
                               RenumberPreviewer preview)
    : QDialog(parent), preview_(std::move(preview)) {
    setWindowTitle(QStringLiteral("Renumber"));
    newNumber_ =
        NumberBox(this, QStringLiteral("NewNumber"), 0, static_cast<int>(suggested.newNumber));
    oldNumber_ = NumberBox(this, QStringLiteral("OldNumber"), -1,
                           suggested.oldNumber ? static_cast<int>(*suggested.oldNumber) : -1);
    oldNumber_->setSpecialValueText(QStringLiteral("the first line"));
    step_ = NumberBox(this, QStringLiteral("Step"), 0, static_cast<int>(suggested.step));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&New number:"), newNumber_);
    form->addRow(QStringLiteral("&From line:"), oldNumber_);
    form->addRow(QStringLiteral("&Step:"), step_);
    shown_ = new QLabel(this);
    shown_->setObjectName(QStringLiteral("RenumberPreview"));
    shown_->setWordWrap(true);
    shown_->setMinimumWidth(320);
    shown_->setTextFormat(Qt::PlainText);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(shown_);
    layout->addWidget(buttons_);
    for (QSpinBox* box : {newNumber_, oldNumber_, step_})
        connect(box, &QSpinBox::valueChanged, this, &RenumberDialog::Update);
    Update();
}

RenumberRequest RenumberDialog::Chosen() const {
    RenumberRequest request;
    request.newNumber = static_cast<std::uint32_t>(newNumber_->value());
    if (oldNumber_->value() >= 0)
        request.oldNumber = static_cast<std::uint32_t>(oldNumber_->value());
    request.step = static_cast<std::uint32_t>(step_->value());
    return request;
}

void RenumberDialog::Update() {
    const RenumberPreview preview = preview_(Chosen());
    shown_->setText(preview.text);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(preview.possible);
}

}  // namespace quillon
