#include "ListingView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>

namespace quillon {

namespace {

// The user state of a block whose line has been coloured.
constexpr int ColouredState = 1;

// A colour of hue that stands out from background as the text does: dark on
// a light background, light on a dark one.
QColor Hue(int hue, bool dark) {
    return QColor::fromHsl(hue, 160, dark ? 170 : 80);
}

}  // namespace

std::array<QTextCharFormat, 5> ListingFormats(const QPalette& palette) {
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const bool dark = base.lightness() < text.lightness();
    std::array<QTextCharFormat, 5> formats;
    auto& lineNumber = formats[static_cast<std::size_t>(TextKind::LineNumber)];
    auto& keyword = formats[static_cast<std::size_t>(TextKind::Keyword)];
    auto& string = formats[static_cast<std::size_t>(TextKind::String)];
    auto& comment = formats[static_cast<std::size_t>(TextKind::Comment)];
    auto& number = formats[static_cast<std::size_t>(TextKind::Number)];
    // Line numbers between the text and the background: there, not loud.
    lineNumber.setForeground(QColor::fromRgbF(text.redF() * 0.55f + base.redF() * 0.45f,
                                              text.greenF() * 0.55f + base.greenF() * 0.45f,
                                              text.blueF() * 0.55f + base.blueF() * 0.45f));
    keyword.setForeground(Hue(220, dark));
    keyword.setFontWeight(QFont::Bold);
    string.setForeground(Hue(10, dark));
    comment.setForeground(Hue(120, dark));
    comment.setFontItalic(true);
    number.setForeground(Hue(290, dark));
    return formats;
}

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

void ListingView::SetColouring(const LineClassifier* classifier) {
    classifier_ = classifier;
    formats_ = ListingFormats(palette());
    ForgetColours();
    viewport()->update();
}

void ListingView::ForgetColours() {
    // Only the lines that were shown were coloured.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.userState() != ColouredState) continue;
        block.setUserState(-1);
        block.layout()->clearFormats();
    }
}

void ListingView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange && classifier_ != nullptr) {
        // A theme switched to dark (or back): the colours follow it.
        formats_ = ListingFormats(palette());
        ForgetColours();
    }
    QPlainTextEdit::changeEvent(event);
}

bool ListingView::IsColoured(const QTextBlock& block) const {
    return block.userState() == ColouredState;
}

std::string ListingView::LineBytes(const QTextBlock& block) const {
    // One byte per character; a CR is shown as CarriageReturnSymbol.
    QString text = block.text();
    text.replace(QChar(CarriageReturnSymbol), QChar(u'\r'));
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void ListingView::ColourBlock(QTextBlock& block) {
    const std::string line = LineBytes(block);
    classifier_->Classify(line, spans_);
    block.setUserState(ColouredState);
    if (spans_.empty()) return;
    const std::size_t lineStart = BytePosition(block.position());
    QList<QTextLayout::FormatRange> ranges;
    ranges.reserve(static_cast<qsizetype>(spans_.size()));
    for (const KindSpan& span : spans_) {
        const int start = ShownPosition(lineStart + span.start);
        const int end = ShownPosition(lineStart + span.start + span.length);
        ranges.append(
            {start - block.position(), end - start, formats_[static_cast<std::size_t>(span.kind)]});
    }
    block.layout()->setFormats(ranges);
}

void ListingView::ColourVisibleBlocks() {
    const QPointF offset = contentOffset();
    const int bottom = viewport()->height();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        if (blockBoundingGeometry(block).translated(offset).top() > bottom) break;
        if (block.userState() != ColouredState) ColourBlock(block);
    }
}

void ListingView::paintEvent(QPaintEvent* event) {
    // Colouring a line lays it out again and asks for one more paint, which
    // then finds it coloured.
    if (classifier_ != nullptr) ColourVisibleBlocks();
    QPlainTextEdit::paintEvent(event);
}

ListingView::Place ListingView::CurrentPlace() const {
    const QTextCursor cursor = textCursor();
    return {TopLineByte(), BytePosition(cursor.anchor()), BytePosition(cursor.position())};
}

std::size_t ListingView::TopLineByte() const {
    return BytePosition(firstVisibleBlock().position());
}

void ListingView::RestorePlace(const Place& place) {
    const bool wasQuiet = quiet_;
    quiet_ = true;
    QTextCursor cursor(document());
    cursor.setPosition(ShownPosition(place.anchor));
    cursor.setPosition(ShownPosition(place.position), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    // The scroll bar counts rows: a block's first row is its line at the top.
    const QTextBlock top = document()->findBlock(ShownPosition(place.top));
    verticalScrollBar()->setValue(top.firstLineNumber());
    quiet_ = wasQuiet;
    CursorMoved();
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
