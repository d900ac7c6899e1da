#pragma once

#include <QPlainTextEdit>

#include <string>
#include <string_view>

namespace quillon {

// The text widget of the listing pane: read-only, but the user can still move
// the caret and select with the mouse and the keys. Its text is the listing's
// bytes taken as Latin-1 characters, one character per byte, so positions in
// the listing and in the widget agree.
class ListingView : public QPlainTextEdit {
    Q_OBJECT

  public:
    ListingView(QWidget* parent, bool wrap);

    // Replaces the whole text; raises no UserSelectionMoved.
    void ShowText(std::string_view text);
    // The whole text as shown, each line break as one LF.
    std::string ShownText() const;

    // Selects length characters from start (0-based) and scrolls them into
    // view; raises no UserSelectionMoved.
    void SelectRange(int start, int length);

    // While quiet, programmatic and locked changes raise no UserSelectionMoved.
    void SetQuiet(bool quiet);

    // A widget character shown for the carriage return: a QTextDocument turns
    // every CR into a paragraph break (and CR LF into one break), which would
    // shift every later position by one.
    static constexpr char16_t CarriageReturnSymbol = u'\u240D';

  signals:
    // The user moved the caret or changed the selection.
    void UserSelectionMoved();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void CursorMoved();

    bool quiet_ = false;
    int anchor_ = 0;
    int position_ = 0;
};

}  // namespace quillon
