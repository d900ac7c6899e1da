#pragma once

#include <QDialog>

#include "window/app/Dialogs.h"

class QDialogButtonBox;
class QLabel;
class QSpinBox;

namespace quillon {

// The small dialog of Renumber: RENUM's new number, the line to start from
// (the first line unless given) and the step, with what renumbering with
// them would do shown under them as they change. OK is offered only where
// the renumbering can be done.
class RenumberDialog : public QDialog {
    Q_OBJECT

  public:
    RenumberDialog(QWidget* parent, const RenumberRequest& suggested, RenumberPreviewer preview);

    // The numbers shown.
    RenumberRequest Chosen() const;

  private:
    void Update();

    RenumberPreviewer preview_;
    QSpinBox* newNumber_;
    QSpinBox* oldNumber_;  // its lowest value stands for the first line
    QSpinBox* step_;
    QLabel* shown_;
    QDialogButtonBox* buttons_;
};

}  // namespace quillon
