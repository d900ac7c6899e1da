#include "TextBox.h"

#include <QFocusEvent>

namespace quillon {

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The box's context menu takes the focus too; its Copy needs the selection.
    if (event->reason() != Qt::PopupFocusReason) home(false);
}

void ShowInBox(QLineEdit* box, const QString& text, const QString& tip) {
    box->setText(text);
    // setText leaves the cursor at the end, which shows the last characters
    // of a text too long for the box: "284,047" for 5,284,047.
    box->home(false);
    box->setToolTip(tip.isEmpty() ? text : tip);
}

}  // namespace quillon
