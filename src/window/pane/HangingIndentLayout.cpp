#include "HangingIndentLayout.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace quillon {

HangingIndentLayout::HangingIndentLayout(QTextDocument* document)
    : QPlainTextDocumentLayout(document) {}

QRectF HangingIndentLayout::blockBoundingRect(const QTextBlock& block) const {
    // The plain layout asks itself for a block's rectangle before it paints,
    // hit-tests, scrolls or counts the scroll bar's rows: this is the one
    // place through which every block passes before its rows are used.
    if (block.isValid()) const_cast<HangingIndentLayout*>(this)->Indent(block);
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

qreal HangingIndentLayout::IndentOf(const QTextBlock& block) const {
    // Where the text after the number starts on the first row, as that row
    // was laid out: the same font, size and screen as the text itself.
    const QTextLine first = block.layout()->lineAt(0);
    const QString text = block.text();
    qsizetype digits = 0;
    while (digits < text.size() && text[digits] >= u'0' && text[digits] <= u'9') ++digits;
    if (digits > 0 && digits < text.size() && digits < first.textLength())
        return first.cursorToX(static_cast<int>(digits + 1)) - first.x();
    return QFontMetricsF(document()->defaultFont(), paintDevice())
        .horizontalAdvance(QStringLiteral("  "));
}

void HangingIndentLayout::Indent(const QTextBlock& block) {
    QTextLayout* layout = block.layout();
    // The plain layout first, which keeps the widest line for the horizontal
    // scroll bar; only a line of more than one row is laid out again.
    ensureBlockLayout(block);
    if (layout->lineCount() < 2) return;
    const qreal margin = document()->documentMargin();
    const qreal indent = IndentOf(block);
    if (std::abs(layout->lineAt(1).x() - (margin + indent)) < 0.01) return;  // laid out here
    // The first row has the whole width.
    const qreal width = layout->lineAt(0).width();
    if (width <= 2 * indent) return;  // too narrow to give the room
    qreal height = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        const qreal x = line.lineNumber() == 0 ? 0 : indent;
        line.setLeadingIncluded(true);
        line.setLineWidth(width - x);
        line.setPosition(QPointF(margin + x, height));
        height += line.height();
        if (line.leading() < 0) height += std::ceil(line.leading());
    }
    layout->endLayout();
    const int rowsBefore = document()->lineCount();
    const_cast<QTextBlock&>(block).setLineCount(block.isVisible() ? layout->lineCount() : 0);
    // The scroll bar counts rows. Telling it may make it lay out more blocks
    // (it counts from the end): those are counted in that same telling.
    if (document()->lineCount() == rowsBefore || tellingSize_) return;
    tellingSize_ = true;
    emit documentSizeChanged(documentSize());
    tellingSize_ = false;
}

}  // namespace quillon
