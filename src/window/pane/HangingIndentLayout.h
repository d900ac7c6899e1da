#pragma once

#include <QPlainTextDocumentLayout>

class QTextBlock;

namespace quillon {

// The listing's document layout: a line that takes more than one row goes on
// under its text, its later rows starting after as much blank as its line
// number and the blank after it take (two blanks for a line without a
// number), so that no later row starts where a program line would. Each
// block is given its rows here whenever the plain layout lays it out, before
// anything measures, paints or scrolls by them.
class HangingIndentLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

  public:
    explicit HangingIndentLayout(QTextDocument* document);

    // Every view asks here for a block's place and rows, and the plain
    // layout for what it has not laid out yet.
    QRectF blockBoundingRect(const QTextBlock& block) const override;

  private:
    // The blank before each later row of block, from its first row.
    qreal IndentOf(const QTextBlock& block) const;
    // Lays block out, when it is not as this layout lays it out.
    void Indent(const QTextBlock& block);

    bool tellingSize_ = false;
};

}  // namespace quillon
