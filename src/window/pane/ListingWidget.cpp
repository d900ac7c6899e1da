#include "ListingWidget.h"

#include "HangingIndentLayout.h"
#include "ReadableColour.h"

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

// The rows left above a line that a jump brings into view.
constexpr int RowsBeforeAJump = 2;

// A colour of hue that stands out from background as the text does: dark on
// a light background, light on a dark one.
QColor Hue(int hue, bool dark) {
    return QColor::fromHsl(hue, 160, dark ? 170 : 80);
}

}  // namespace

std::array<QTextCharFormat, 5> ListingFormats(const QPalette& palette, const QFont& font) {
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
    const QColor between = QColor::fromRgbF(text.redF() * 0.55f + base.redF() * 0.45f,
                                            text.greenF() * 0.55f + base.greenF() * 0.45f,
                                            text.blueF() * 0.55f + base.blueF() * 0.45f);
    // Each one as light or as dark as it must be to be read on this very
    // background: a fixed lightness reads on white and on black, not on the
    // greys between.
    lineNumber.setForeground(ReadableOn(between, base));
    keyword.setForeground(ReadableOn(Hue(220, dark), base));
    keyword.setFontWeight(QFont::Bold);
    string.setForeground(ReadableOn(Hue(10, dark), base));
    comment.setForeground(ReadableOn(Hue(120, dark), base));
    // A font drawn without smoothing is made of whole pixels (the MSX's
    // letters): slanted, its pixels would be sheared.
    comment.setFontItalic((font.styleStrategy() & QFont::NoAntialias) == 0);
    number.setForeground(ReadableOn(Hue(290, dark), base));
    return formats;
}

ListingWidget::ListingWidget(QWidget* parent, bool wrap) : QPlainTextEdit(parent) {
    auto* document = new QTextDocument(this);
    auto* layout = new HangingIndentLayout(document);
    // As the plain text edit sets up its own document: measured for the
    // screen the text is painted on.
    layout->setPaintDevice(viewport());
    document->setDocumentLayout(layout);
    document->setDefaultFont(font());
    setDocument(document);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // A wrapped line breaks where its row is full, as the MSX screen breaks
    // it: MSX code has few blanks, and a break at the last one would leave
    // a line number alone on its row.
    setWordWrapMode(QTextOption::WrapAnywhere);
    setUndoRedoEnabled(false);
    // Tab leaves the listing for the next control; there is nothing to indent.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &ListingWidget::CursorMoved);
    connect(this, &QPlainTextEdit::selectionChanged, this, &ListingWidget::CursorMoved);
}

bool ListingWidget::ShowText(std::string_view bytes, const FillProgress& progress) {
    // The one place where the listing's bytes become widget text. A CR kept
    // in the text shows as its control picture: a QTextDocument would take a
    // CR for a paragraph break and shift every later position.
    bytes_ = bytes;
    const bool wasQuiet = quiet_;
    quiet_ = true;
    clear();
    // Appended a megabyte at a time rather than set at once: no second copy
    // of the whole text lives beside the document while it is built, the
    // window can repaint between pieces, and it costs no more time.
    constexpr std::size_t PieceBytes = 1 << 20;
    QTextCursor end(document());
    bool whole = true;
    // The window repaints between the pieces, but the map from the bytes to
    // the text is made whole only at the end: no line is coloured before.
    filling_ = true;
    struct EndOfFill {
        bool& filling;
        ~EndOfFill() { filling = false; }
    } endOfFill{filling_};
    shown_ = ShowListingInPieces(
        bytes, set_, PieceBytes, [&](std::u16string_view piece, std::size_t bytesShown) {
            end.insertText(QString::fromUtf16(piece.data(), static_cast<qsizetype>(piece.size())));
            if (!progress || bytesShown == bytes.size()) return true;
            whole = progress(bytesShown);
            return whole;
        });
    // The caret at the start, as a new text has it.
    setTextCursor(QTextCursor(document()));
    quiet_ = wasQuiet;
    CursorMoved();
    return whole;
}

void ListingWidget::ShowIn(CharacterSet set, std::string_view bytes) {
    const QTextCursor before = textCursor();
    const std::size_t anchor = BytePosition(before.anchor());
    const std::size_t position = BytePosition(before.position());
    const bool wasQuiet = quiet_;
    quiet_ = true;
    set_ = set;
    ShowText(bytes);
    QTextCursor cursor(document());
    cursor.setPosition(ShownPosition(anchor));
    cursor.setPosition(ShownPosition(position), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    quiet_ = wasQuiet;
    CursorMoved();
}

std::string ListingWidget::ShownText() const {
    // toPlainText() would turn a no-break space into a blank; the raw text
    // keeps every character and marks breaks with U+2029.
    QString raw = document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QChar(u'\n'));
    return raw.toStdString();
}

void ListingWidget::SelectRange(int start, int length) {
    const bool wasQuiet = quiet_;
    quiet_ = true;
    QTextCursor first(document());
    first.setPosition(start);
    QTextCursor last(document());
    last.setPosition(start + length);
    // Seen before the text edit brings the caret, the selection's end, into
    // view: a whole line chosen with Go to Line would then show the end of
    // that line on the pane's last row.
    const QRect pane = viewport()->rect();
    const bool inView = cursorRect(first).top() >= 0 && cursorRect(last).bottom() <= pane.bottom();
    QTextCursor cursor = first;
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    if (!inView) {
        // Its line goes near the top, with a few rows before it for where it
        // stands. The scroll bar counts rows, a wrapped line as many as it takes.
        const QTextBlock block = first.block();
        document()->documentLayout()->blockBoundingRect(block);  // lays its rows out
        const QTextLine row = block.layout()->lineForTextPosition(first.positionInBlock());
        const int rowsShown = pane.height() / std::max(1, fontMetrics().lineSpacing());
        const int before = std::min(RowsBeforeAJump, rowsShown / 4);
        verticalScrollBar()->setValue(block.firstLineNumber() +
                                      (row.isValid() ? row.lineNumber() : 0) - before);
    }
    // Sideways, as far to the left as shows the whole selection, or its start
    // when it is wider than the pane: a line's number stays in view unless
    // the selection lies off to the right of it.
    QScrollBar* across = horizontalScrollBar();
    const int left = cursorRect(first).left() + across->value();
    const int right = cursorRect(last).right() + across->value();
    const int margin = 2 * fontMetrics().horizontalAdvance(QLatin1Char('0'));
    int value = 0;
    if (right + margin > pane.width())
        value = std::min(left - margin, right + margin - pane.width());
    across->setValue(std::max(0, value));
    quiet_ = wasQuiet;
    CursorMoved();
}

int ListingWidget::ShownPosition(std::size_t byteOffset) const {
    const std::size_t end = static_cast<std::size_t>(document()->characterCount() - 1);
    return static_cast<int>(
        std::min(shown_.ShownOffset(std::min(byteOffset, shown_.ByteCount())), end));
}

std::size_t ListingWidget::BytePosition(int shownPosition) const {
    if (shownPosition <= 0) return 0;
    const std::size_t end = shown_.ShownOffset(shown_.ByteCount());
    return shown_.ByteOffset(std::min(static_cast<std::size_t>(shownPosition), end));
}

void ListingWidget::SelectBytes(std::size_t start, std::size_t length) {
    // A range that ends inside a pair takes the pair's whole character.
    const std::size_t end = std::min(start + length, shown_.ByteCount());
    const Utf16Listing::Range range = shown_.ShownRange(std::min(start, end), end);
    const int shownStart = static_cast<int>(range.start);
    SelectRange(shownStart, static_cast<int>(range.end) - shownStart);
}

std::size_t ListingWidget::CaretByte() const {
    return BytePosition(textCursor().position());
}

std::size_t ListingWidget::SelectionStartByte() const {
    return BytePosition(textCursor().selectionStart());
}

QMenu* ListingWidget::ContextMenu(const QPoint& pos) {
    emit ContextMenuAt(BytePosition(cursorForPosition(pos).position()));
    QMenu* menu = createStandardContextMenu(pos);
    // Every item has its access letter; Qt gives its Select All none.
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QLatin1String("Select All")))
            action->setText(action->text().replace(0, 10, QStringLiteral("Select &All")));
    if (!menuActions_.isEmpty()) {
        menu->addSeparator();
        menu->addActions(menuActions_);
    }
    return menu;
}

void ListingWidget::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = ContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

int ListingWidget::TopLine() const {
    return firstVisibleBlock().blockNumber();
}

void ListingWidget::ShowLineAtTop(int line) {
    // The plain text edit scrolls by layout lines: a wrapped listing line
    // counts as many as it takes.
    const QTextBlock block = document()->findBlockByNumber(std::max(line, 0));
    if (block.isValid()) verticalScrollBar()->setValue(block.firstLineNumber());
}

void ListingWidget::SetColouring(const LineClassifier* classifier) {
    classifier_ = classifier;
    formats_ = ListingFormats(palette(), font());
    ForgetColours();
    viewport()->update();
}

void ListingWidget::SetLineMarker(LineMarker marker, const QTextCharFormat& format) {
    marker_ = std::move(marker);
    markFormat_ = format;
    ForgetColours();
    viewport()->update();
}

void ListingWidget::ForgetColours() {
    // Only the lines that were shown were coloured.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.userState() != ColouredState) continue;
        block.setUserState(-1);
        block.layout()->clearFormats();
    }
}

void ListingWidget::changeEvent(QEvent* event) {
    const bool look = event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange;
    if (look && classifier_ != nullptr) {
        // A theme switched to dark (or back), or the MSX font, which has no
        // slant, chosen (or left): the colours follow it.
        formats_ = ListingFormats(palette(), font());
        ForgetColours();
    }
    QPlainTextEdit::changeEvent(event);
}

bool ListingWidget::IsColoured(const QTextBlock& block) const {
    return block.userState() == ColouredState;
}

std::string_view ListingWidget::LineBytes(const QTextBlock& block) const {
    // The block's characters without its line break, as the bytes they show.
    const auto start = static_cast<std::size_t>(block.position());
    const Utf16Listing::Range range = shown_.ByteRange(start, start + block.text().size());
    if (range.start >= bytes_.size()) return {};
    return bytes_.substr(range.start, range.end - range.start);
}

void ListingWidget::ColourBlock(QTextBlock& block) {
    const std::string_view line = LineBytes(block);
    spans_.clear();
    if (classifier_ != nullptr) classifier_->Classify(line, spans_);
    marks_.clear();
    if (marker_) marker_(line, marks_);
    block.setUserState(ColouredState);
    if (spans_.empty() && marks_.empty()) return;
    const std::size_t lineStart = BytePosition(block.position());
    QList<QTextLayout::FormatRange> ranges;
    ranges.reserve(static_cast<qsizetype>(spans_.size() + marks_.size()));
    auto add = [&](std::uint32_t from, std::uint32_t length, const QTextCharFormat& format) {
        const int start = ShownPosition(lineStart + from);
        const int end = ShownPosition(lineStart + from + length);
        ranges.append({start - block.position(), end - start, format});
    };
    for (const KindSpan& span : spans_)
        add(span.start, span.length, formats_[static_cast<std::size_t>(span.kind)]);
    // After the colours, so that a mark's underline joins a span's colour.
    for (const Mark& mark : marks_) add(mark.start, mark.length, markFormat_);
    block.layout()->setFormats(ranges);
}

void ListingWidget::ColourVisibleBlocks() {
    if ((classifier_ == nullptr && !marker_) || filling_) return;
    const int bottom = viewport()->height();
    QTextBlock block = firstVisibleBlock();
    // Each block's place is measured from the top block's on, so the tops are
    // added up here rather than asked for block by block.
    for (qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
         block.isValid() && top <= bottom; block = block.next()) {
        if (block.userState() != ColouredState) ColourBlock(block);
        top += blockBoundingRect(block).height();
    }
}

void ListingWidget::paintEvent(QPaintEvent* event) {
    // Colouring a line discards its rows; the layout gives them back,
    // indented, before they are painted.
    ColourVisibleBlocks();
    QPlainTextEdit::paintEvent(event);
}

ListingWidget::Place ListingWidget::CurrentPlace() const {
    const QTextCursor cursor = textCursor();
    return {TopLineByte(), BytePosition(cursor.anchor()), BytePosition(cursor.position())};
}

std::size_t ListingWidget::TopLineByte() const {
    return BytePosition(firstVisibleBlock().position());
}

void ListingWidget::RestorePlace(const Place& place) {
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

void ListingWidget::SetQuiet(bool quiet) {
    quiet_ = quiet;
    if (!quiet) CursorMoved();
}

void ListingWidget::wheelEvent(QWheelEvent* event) {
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

void ListingWidget::CursorMoved() {
    const QTextCursor cursor = textCursor();
    const int anchor = cursor.anchor();
    const int position = cursor.position();
    if (anchor == anchor_ && position == position_) return;
    anchor_ = anchor;
    position_ = position;
    if (!quiet_) emit UserSelectionMoved();
}

}  // namespace quillon
