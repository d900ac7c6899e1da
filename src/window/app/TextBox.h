#pragma once

#include <QLineEdit>

namespace quillon {

// The window's one-line boxes (the File box and the counters): read-only, and
// showing their text from its start, where a name or a number begins. Tab
// into a box selects its whole text and a click puts the caret anywhere,
// either of which can scroll a long text to its end; once the focus moves on,
// the box shows its start again.
class TextBox : public QLineEdit {
  public:
    TextBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

  protected:
    void focusOutEvent(QFocusEvent* event) override;
};

// Shows text in a read-only box from its start, with tip (by default the
// text) as its tooltip, for what does not fit.
void ShowInBox(QLineEdit* box, const QString& text, const QString& tip = QString());

}  // namespace quillon
