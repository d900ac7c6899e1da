#include "TextBox.h"

#include <QFocusEvent>

namespace quillon {

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The box's context menu takes the focus too; its Copy needs the selection.
    if (event->reason() != Qt::PopupFocusReason) home(false);
}

}  // namespace quillon
