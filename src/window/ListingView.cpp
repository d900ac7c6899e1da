#include "ListingView.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>

namespace quillon {

ListingView::ListingView(QWidget* parent, bool wrap) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setUndoRedoEnabled(false);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &ListingView::CursorMoved);
    connect(this, &QPlainTextEdit::selectionChanged, this, &ListingView::CursorMoved);
}

void ListingView::ShowText(std::string_view text) {
    QString shown = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    shown.replace(QChar(u'\r'), QChar(CarriageReturnSymbol));
    const bool wasQuiet = quiet_;
    quiet_ = true;
    setPlainText(shown);
    quiet_ = wasQuiet;
    CursorMoved();
}

std::string ListingView::ShownText() const {
    // toPlainText() would turn the no-break space (code 160) into a blank;
    // the raw text keeps every character and marks breaks with U+2029.
    QString raw = document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QChar(u'\n'));
    raw.replace(QChar(CarriageReturnSymbol), QChar(u'\r'));
    const QByteArray bytes = raw.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void ListingView::SelectRange(int start, int length) {
    const bool wasQuiet = quiet_;
    quiet_ = true;
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
    quiet_ = wasQuiet;
    CursorMoved();
}

int ListingView::ShownPosition(std::size_t byteOffset) const {
    // One character per byte, a CR included (it shows as CarriageReturnSymbol).
    const int end = document()->characterCount() - 1;
    return byteOffset >= static_cast<std::size_t>(end) ? end : static_cast<int>(byteOffset);
}

std::size_t ListingView::BytePosition(int shownPosition) const {
    return shownPosition <= 0 ? 0 : static_cast<std::size_t>(shownPosition);
}

void ListingView::SelectBytes(std::size_t start, std::size_t length) {
    const int shownStart = ShownPosition(start);
    SelectRange(shownStart, ShownPosition(start + length) - shownStart);
}

std::size_t ListingView::CaretByte() const {
    return BytePosition(textCursor().position());
}

std::size_t ListingView::SelectionStartByte() const {
    return BytePosition(textCursor().selectionStart());
}

QMenu* ListingView::ContextMenu(const QPoint& pos) {
    QMenu* menu = createStandardContextMenu(pos);
    if (!menuActions_.isEmpty()) {
        menu->addSeparator();
        menu->addActions(menuActions_);
    }
    return menu;
}

void ListingView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = ContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void ListingView::SetQuiet(bool quiet) {
    quiet_ = quiet;
    if (!quiet) CursorMoved();
}

void ListingView::keyPressEvent(QKeyEvent* event) {
    // The listing takes Enter itself, as a multi-line text area does, so that
    // Enter in it does not press the window's browse button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ListingView::CursorMoved() {
    const QTextCursor cursor = textCursor();
    const int anchor = cursor.anchor();
    const int position = cursor.position();
    if (anchor == anchor_ && position == position_) return;
    anchor_ = anchor;
    position_ = position;
    if (!quiet_) emit UserSelectionMoved();
}

}  // namespace quillon
