// The listing drawn in the MSX's own letters: each glyph exactly its 8x8
// bitmap at each scale, every character one cell wide in the pane, block
// graphics meeting edge to edge, the zoom keys stepping whole scales, and
// the choice kept in Quillon.ini.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <string>

#include "msxfont/MsxGlyphs.h"
#include "window/WindowFixture.h"
#include "window/pane/MsxFont.h"

namespace quillon::test {
namespace {

// How the glyph of ch drawn in font at scale differs from rows: the count of
// screen pixels that are lit where the bitmap is dark or dark where it is lit.
int WrongPixels(const QFont& font, char32_t ch, const GlyphRows& rows, int scale) {
    QImage image(8 * scale, 8 * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(0, 7 * scale), QString::fromUcs4(&ch, 1));
    }
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool lit =
                (rows[static_cast<std::size_t>(y / scale)] & (0x80 >> (x / scale))) != 0;
            const bool drawn = qGray(image.pixel(x, y)) < 128;
            if (lit != drawn) ++wrong;
        }
    return wrong;
}

TEST(MsxFont, EveryGlyphDrawsExactlyItsBitmapAtEveryScale) {
    for (const CharacterSetInfo& info : CharacterSets()) {
        const MsxGlyphSet glyphs = MsxGlyphs(info.set);
        for (int scale = MinMsxScale; scale <= MaxMsxScale; ++scale) {
            const QFont font = MsxFont(info.set, scale);
            const QFontMetrics metrics(font);
            EXPECT_EQ(metrics.height(), 8 * scale) << info.name << " at " << scale;
            EXPECT_EQ(metrics.ascent(), 7 * scale) << info.name << " at " << scale;
            int wrongGlyphs = 0;
            std::string first;
            for (const ShownGlyph& glyph : glyphs.glyphs) {
                if (WrongPixels(font, glyph.character, glyph.rows, scale) == 0) continue;
                if (wrongGlyphs++ == 0) first = std::to_string(glyph.character);
            }
            EXPECT_EQ(wrongGlyphs, 0) << info.name << " at scale " << scale << ", the first at U+"
                                      << first << " (decimal)";
        }
    }
}

class MsxFontTest : public WindowTest {
  protected:
    // The window started with these preferences after the six lines.
    MainWindow& StartWith(const std::string& extra) {
        WriteFile("Quillon.ini",
                  "Window_X=10\r\nWindow_Y=20\r\nWindow_W=600\r\n"
                  "Window_H=400\r\nWordWrap=0\r\n" +
                      extra);
        return StartActive();
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = Window().focusWidget();
        QTest::keyClick(target != nullptr ? target : &Window(), key, modifiers);
    }
    QMenu* FontMenuOf(QMenu* menu) {
        for (QAction* action : menu->actions())
            if (action->text().remove(u'&') == "Font" && action->menu() != nullptr)
                return action->menu();
        ADD_FAILURE() << "no Font menu";
        return nullptr;
    }
    // The item text of the listing's Font menu.
    QAction* FontItem(const QString& text) {
        std::unique_ptr<QMenu> menu(Listing()->ContextMenu(QPoint(5, 5)));
        if (QMenu* fonts = FontMenuOf(menu.get()))
            for (QAction* item : fonts->actions())
                if (item->text().remove(u'&') == text) return item;
        ADD_FAILURE() << "no item " << text.toStdString() << " under Font";
        return nullptr;
    }
    // The line of the Font menu below its two items.
    QAction* FontNote() {
        std::unique_ptr<QMenu> menu(Listing()->ContextMenu(QPoint(5, 5)));
        QMenu* fonts = FontMenuOf(menu.get());
        return fonts != nullptr ? fonts->actions().value(2) : nullptr;
    }
    void OpenListing(const std::string& bytes) {
        WriteFile("SCREEN.ASC", bytes);
        Open("SCREEN.ASC");
    }
    // The laid-out width of the listing's line (0-based) in the pane.
    qreal LineWidth(int line) {
        const QTextBlock block = Listing()->document()->findBlockByNumber(line);
        EXPECT_TRUE(block.isValid() && block.layout()->lineCount() == 1) << line;
        return block.layout()->lineAt(0).naturalTextWidth();
    }
};

TEST_F(MsxFontTest, ARowOfKanaIsAsWideAsARowOfAsManyLetters) {
    StartWith("Charset=jp\r\nFont=msx\r\n");
    // Katakana a, i, u, e, o, ka, ki, ku, ke, ko in the Japanese set's codes.
    OpenListing(
        "10 PRINT \"\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA\"\r\n"
        "20 PRINT \"ABCDEFGHIJ\"\r\n");
    ASSERT_GE(Listing()->document()->blockCount(), 2);
    ASSERT_TRUE(Listing()->ShownText().starts_with("10 PRINT \"\u30A2\u30A4"));
    const int cell = 8 * DefaultMsxScale;
    EXPECT_EQ(LineWidth(0), LineWidth(1));
    EXPECT_EQ(LineWidth(0), 21 * cell) << "twenty-one characters of one cell each";
    // Copy gives the characters, not the font's glyphs.
    Listing()->selectAll();
    QGuiApplication::clipboard()->clear();
    Listing()->copy();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(
        QString::fromUtf8("10 PRINT \"\u30A2\u30A4\u30A6")));
}

TEST_F(MsxFontTest, ALineOfBlockGraphicsDrawsItsCellsEdgeToEdge) {
    StartWith("Font=msx\r\nColours=0\r\n");
    // The International set's full block (0xDB), ten on each of two lines.
    const std::string blocks(10, '\xDB');
    OpenListing("10 REM\r\n20 '" + blocks + "\r\n30 '" + blocks + "\r\n");
    ASSERT_GE(Listing()->document()->blockCount(), 3);
    QApplication::processEvents();
    const int cell = 8 * DefaultMsxScale;
    const QImage shown = Listing()->viewport()->grab().toImage();
    // Where the blocks begin: after "20 '", four cells into line 20.
    QTextCursor at(Listing()->document()->findBlockByNumber(1));
    at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 4);
    const QRect start = Listing()->cursorRect(at);
    const int left = start.left();
    const int top = start.top();
    ASSERT_LE(left + 10 * cell, shown.width());
    ASSERT_LE(top + 2 * cell, shown.height());
    const QRgb ink = shown.pixel(left, top);
    EXPECT_NE(ink, shown.pixel(left - 1, top)) << "the block starts in its cell";
    int gaps = 0;
    for (int y = top; y < top + 2 * cell; ++y)
        for (int x = left; x < left + 10 * cell; ++x)
            if (shown.pixel(x, y) != ink) ++gaps;
    EXPECT_EQ(gaps, 0) << "pixels between the blocks of two lines of ten, across and down";
    EXPECT_NE(shown.pixel(left + 10 * cell, top), ink) << "and nothing after them";
}

// Slanted, the MSX font's pixels would be sheared: a row of full blocks in a
// comment would become a parallelogram. Its colour stays; the System font
// keeps its italics.
TEST_F(MsxFontTest, CommentsKeepTheirColourButAreNotSlanted) {
    StartWith("Font=msx\r\n");
    const std::string blocks(10, '\xDB');
    OpenListing("10 '" + blocks + "\r\n20 REM" + blocks + "\r\n");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
    QApplication::processEvents();
    const QColor comment =
        ListingFormats(Listing()->palette(), QFont())[static_cast<std::size_t>(TextKind::Comment)]
            .foreground()
            .color();
    const QImage shown = Listing()->viewport()->grab().toImage();
    const int cell = 8 * DefaultMsxScale;
    for (int line = 0; line < 2; ++line) {
        SCOPED_TRACE(line == 0 ? "after an apostrophe" : "after REM");
        const QTextBlock block = Listing()->document()->findBlockByNumber(line);
        const QList<QTextLayout::FormatRange> ranges = block.layout()->formats();
        ASSERT_FALSE(ranges.isEmpty());
        const QTextCharFormat& format = ranges.last().format;
        EXPECT_EQ(format.foreground().color().rgb(), comment.rgb());
        EXPECT_FALSE(format.fontItalic());
        // The blocks are one rectangle of the comment's colour.
        QTextCursor at(block);
        at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, line == 0 ? 4 : 6);
        const QRect start = Listing()->cursorRect(at);
        ASSERT_LE(start.left() + 10 * cell, shown.width());
        int other = 0;
        for (int y = start.top(); y < start.top() + cell; ++y)
            for (int x = start.left(); x < start.left() + 10 * cell; ++x)
                if (shown.pixel(x, y) != comment.rgb()) ++other;
        EXPECT_EQ(other, 0) << "pixels of another colour among the blocks";
        EXPECT_NE(shown.pixel(start.left() + 10 * cell, start.top()), comment.rgb())
            << "and nothing after them";
    }
    Window().Options().ChooseFont(FontChoice::System);
    QApplication::processEvents();
    Listing()->viewport()->repaint();
    const QList<QTextLayout::FormatRange> ranges =
        Listing()->document()->firstBlock().layout()->formats();
    ASSERT_FALSE(ranges.isEmpty());
    EXPECT_TRUE(ranges.last().format.fontItalic()) << "the System font slants its comments";
    EXPECT_EQ(ranges.last().format.foreground().color().rgb(), comment.rgb());
}

TEST_F(MsxFontTest, TheZoomKeysStepWholeScalesAndTheSystemFontKeepsItsOwnZoom) {
    MainWindow& window = StartWith("Zoom=3\r\n");
    const int points = Listing()->font().pointSize();
    FontItem("MSX")->trigger();
    EXPECT_EQ(Listing()->font().pixelSize(), 8 * DefaultMsxScale);
    EXPECT_EQ(Listing()->font().family(), MsxFont(CharacterSet::International, 1).family());
    for (const int scale : {3, 4, 4}) {
        Press(Qt::Key_Plus, Qt::ControlModifier);
        EXPECT_EQ(Listing()->font().pixelSize(), 8 * scale);
    }
    for (const int scale : {3, 2, 1, 1}) {
        Press(Qt::Key_Minus, Qt::ControlModifier);
        EXPECT_EQ(Listing()->font().pixelSize(), 8 * scale);
    }
    window.SavePrefs();
    EXPECT_NE(ReadFile("Quillon.ini").find("\r\nMsxScale=1\r\n"), std::string::npos);
    Press(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(Listing()->font().pixelSize(), 8 * DefaultMsxScale);
    FontItem("System")->trigger();
    EXPECT_EQ(Listing()->font().pointSize(), points) << "the System font's zoom is its own";
    EXPECT_EQ(window.Prefs().Zoom, 3);
}

TEST_F(MsxFontTest, TheChoiceIsKeptInQuillonIniOnlyWhenNotTheDefault) {
    MainWindow& first = Start();
    EXPECT_TRUE(FontItem("System")->isChecked()) << "System is the default";
    EXPECT_NE(Listing()->font().family(), MsxFont(CharacterSet::International, 1).family());
    FontItem("MSX")->trigger();
    EXPECT_EQ(first.Prefs().Font, FontChoice::Msx);
    first.SavePrefs();
    EXPECT_NE(ReadFile(PrefsFileName).find("\r\nFont=msx\r\n"), std::string::npos);

    MainWindow& second = Start();
    EXPECT_EQ(second.Prefs().Font, FontChoice::Msx);
    EXPECT_TRUE(FontItem("MSX")->isChecked());
    EXPECT_FALSE(FontItem("System")->isChecked());
    EXPECT_EQ(Listing()->font().family(), MsxFont(CharacterSet::International, 1).family());
    FontItem("System")->trigger();
    second.SavePrefs();
    EXPECT_EQ(ReadFile(PrefsFileName).find("Font"), std::string::npos);

    MainWindow& third = Start();
    EXPECT_EQ(third.Prefs().Font, FontChoice::System);
    EXPECT_TRUE(FontItem("System")->isChecked());
    EXPECT_NE(Listing()->font().family(), MsxFont(CharacterSet::International, 1).family());
}

TEST_F(MsxFontTest, EachSetHasItsOwnFontAndTheMenuSaysWhereOneIsBorrowed) {
    StartWith("Font=msx\r\n");
    for (const CharacterSetInfo& info : CharacterSets()) {
        Window().Options().ChooseCharacterSet(info.set);
        EXPECT_EQ(Listing()->font().family(), MsxFont(info.set, 1).family()) << info.name;
        QAction* note = FontNote();
        ASSERT_NE(note, nullptr);
        const bool own = MsxGlyphs(info.set).ownFont;
        EXPECT_EQ(note->isVisible(), !own) << info.name;
        EXPECT_FALSE(note->isEnabled()) << "a line to read, not to choose";
        if (!own) {
            EXPECT_TRUE(note->text().contains("no C-BIOS font")) << info.name;
        }
    }
    Window().Options().ChooseCharacterSet(CharacterSet::Korean);
    EXPECT_TRUE(FontNote()->text().contains("the system font for the rest"))
        << FontNote()->text().toStdString();
}

}  // namespace
}  // namespace quillon::test
