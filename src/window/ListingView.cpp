#include "ListingView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>

#include <algorithm>

namespace quillon {

ListingView::ListingView(QWidget* parent, bool wrap) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setUndoRedoEnabled(false);
    // Tab leaves the listing for the next control; there is nothing to indent.
    setTabChangesFocus(true);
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

int ListingView::TopLine() const {
    return firstVisibleBlock().blockNumber();
}

void ListingView::ShowLineAtTop(int line) {
    // The plain text edit scrolls by layout lines: a wrapped listing line
    // counts as many as it takes.
    const QTextBlock block = document()->findBlockByNumber(std::max(line, 0));
    if (block.isValid()) verticalScrollBar()->setValue(block.firstLineNumber());
}

void ListingView::SetQuiet(bool quiet) {
    quiet_ = quiet;
    if (!quiet) CursorMoved();
}

void ListingView::wheelEvent(QWheelEvent* event) {
    // A read-only text edit zooms itself on Ctrl and the wheel; the window
    // owns the zoom instead, so that it outlives this widget and is remembered.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QPlainTextEdit::wheelEvent(event);
        return;
    }
    event->accept();
    // One notch is 120; touchpads send parts of one.
    wheelRest_ += event->angleDelta().y();
    const int steps = wheelRest_ / 120;
    wheelRest_ -= steps * 120;
    if (steps != 0) emit ZoomRequested(steps);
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
