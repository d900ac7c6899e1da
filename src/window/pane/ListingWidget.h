#pragma once

#include <QList>
#include <QPlainTextEdit>
#include <QTextCharFormat>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "charset/CharacterSet.h"
#include "charset/Utf16Listing.h"
#include "colouring/LineColouring.h"

namespace quillon {

// The look of each TextKind in font, made from palette so that it reads on a
// light background and on a dark one alike.
std::array<QTextCharFormat, 5> ListingFormats(const QPalette& palette, const QFont& font);

// The text widget of the listing pane: read-only, but the user can still move
// the caret and select with the mouse and the keys. Its text is the listing's
// bytes as the MSX draws them in the chosen character set (ShowListing), so
// a graphic pair is one character and a block graphic two UTF-16 units; the
// map kept from that conversion takes positions between the listing's bytes
// and the widget.
class ListingWidget : public QPlainTextEdit {
    Q_OBJECT

  public:
    ListingWidget(QWidget* parent, bool wrap);

    // The set the next ShowText shows the bytes in.
    void SetCharacterSet(CharacterSet set) { set_ = set; }
    CharacterSet ShownCharacterSet() const { return set_; }

    // Called between the pieces of a listing as it fills the widget, with
    // the count of its bytes shown so far; false stops the filling there.
    using FillProgress = std::function<bool(std::size_t bytesShown)>;

    // Replaces the whole text by the listing's bytes shown in the set; raises
    // no UserSelectionMoved. The bytes are read again for the colours, so they
    // stay where they are until the next ShowText or BytesMovedTo (while the
    // pane is locked, when it may grow, nothing is painted). A long listing
    // goes in a piece at a time, with progress told between pieces: false
    // when progress stopped it before the end.
    bool ShowText(std::string_view bytes, const FillProgress& progress = {});
    // The bytes shown are now at bytes: the same text, elsewhere.
    void BytesMovedTo(std::string_view bytes) { bytes_ = bytes; }
    // Shows bytes (the text shown now) again in set, with the selection on
    // the same bytes; raises no UserSelectionMoved.
    void ShowIn(CharacterSet set, std::string_view bytes);
    // The whole text as shown, in UTF-8, each line break as one LF.
    std::string ShownText() const;

    // Selects length characters from start (0-based) and scrolls them into
    // view, from the start of their line when they fit and near the top of
    // the pane when they were out of it; raises no UserSelectionMoved.
    void SelectRange(int start, int length);

    // Positions in the listing's bytes and in the widget. Everything that is
    // found in the bytes (keyword navigation, find, the jump to a line) comes
    // to the widget through ShownPosition, and the caret goes back through
    // BytePosition: both bytes of a pair are its one character, both units of
    // a character above U+FFFF its first byte.
    int ShownPosition(std::size_t byteOffset) const;
    std::size_t BytePosition(int shownPosition) const;
    // Selects the bytes [start, start + length) of the listing as SelectRange does.
    void SelectBytes(std::size_t start, std::size_t length);
    // The caret and the start of the selection, as byte offsets.
    std::size_t CaretByte() const;
    std::size_t SelectionStartByte() const;

    // Colours the lines as classifier tells their parts apart, or (nullptr)
    // shows them plain. Only the lines that come into view are coloured, when
    // they do, so that colouring costs nothing on opening however long the
    // listing is. The classifier must outlive the widget.
    void SetColouring(const LineClassifier* classifier);
    // Whether the line of the block has been coloured, for tests.
    bool IsColoured(const QTextBlock& block) const;

    // Stretches of a line drawn in format over its colours, with the colours
    // on or off: the wavy underline of a jump to a line that does not exist.
    // marker gives them for a line's bytes, as byte offsets in the line, when
    // the line comes into view; an empty one marks nothing.
    struct Mark {
        std::uint32_t start;
        std::uint32_t length;
    };
    using LineMarker = std::function<void(std::string_view line, std::vector<Mark>& marks)>;
    void SetLineMarker(LineMarker marker, const QTextCharFormat& format);

    // Where the user is in the listing, as byte offsets: the line at the top
    // of the pane, and the selection.
    struct Place {
        std::size_t top = 0;
        std::size_t anchor = 0;
        std::size_t position = 0;
    };
    Place CurrentPlace() const;
    // Shows the same place again (in another widget with the same text):
    // the line at the top again and the same selection; raises no
    // UserSelectionMoved.
    void RestorePlace(const Place& place);
    // The first byte of the line at the top of the pane.
    std::size_t TopLineByte() const;

    // Actions the context menu offers after the widget's own Copy and Select All.
    void SetMenuActions(const QList<QAction*>& actions) { menuActions_ = actions; }
    // The context menu for a click at pos; the caller owns it.
    QMenu* ContextMenu(const QPoint& pos);

    // The listing line (0-based) at the top of the pane, and a scroll that
    // puts line there (or as near as the end of the text allows).
    int TopLine() const;
    void ShowLineAtTop(int line);

    // While quiet, programmatic and locked changes raise no UserSelectionMoved.
    void SetQuiet(bool quiet);

  signals:
    // The user moved the caret or changed the selection.
    void UserSelectionMoved();
    // ContextMenu is making the menu for the listing's byte at byte: an
    // action it offers can fit that place first.
    void ContextMenuAt(std::size_t byte);
    // Ctrl and the wheel: steps up (positive) or down, for the window to zoom.
    void ZoomRequested(int steps);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void CursorMoved();
    // The bytes of the listing line that block shows.
    std::string_view LineBytes(const QTextBlock& block) const;
    // Colours the blocks in view that are not yet.
    void ColourVisibleBlocks();
    void ColourBlock(QTextBlock& block);
    void ForgetColours();

    CharacterSet set_ = DefaultCharacterSet;
    // The map of the text shown; its own copy of the text is dropped once the
    // widget has it.
    Utf16Listing shown_;
    std::string_view bytes_;  // what shown_ was made from
    QList<QAction*> menuActions_;
    const LineClassifier* classifier_ = nullptr;
    std::array<QTextCharFormat, 5> formats_;
    std::vector<KindSpan> spans_;
    LineMarker marker_;
    QTextCharFormat markFormat_;
    std::vector<Mark> marks_;
    bool quiet_ = false;
    bool filling_ = false;  // ShowText is putting the pieces in
    int wheelRest_ = 0;     // eighths of a degree short of a whole zoom step
    int anchor_ = 0;
    int position_ = 0;
};

}  // namespace quillon
