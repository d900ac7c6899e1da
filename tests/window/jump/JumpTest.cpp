// Following the program in the viewer: F12 and Ctrl+click on a jump's number
// go to its line, Alt+Left and Alt+Right walk back and forth, the listing's
// menu lists what jumps to a line and where a variable is used, and jumps to
// lines that do not exist are underlined and told after the load; for a
// tokenized program and for its ASCII listing alike.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <memory>

#include "support/ProgramBytes.h"
#include "window/WindowFixture.h"
#include "window/jump/JumpController.h"
#include "window/pane/NoticeLabel.h"

namespace quillon::test {
namespace {

const std::string GameListing =
    "10 GOSUB 100:GOTO 999\n"
    "20 ON X GOTO 10,100\n"
    "30 SCALE=1:SCREW=2\n"
    "100 RETURN\n";

// The same program as MSX-BASIC stores it, which the viewer lists as above.
const std::string Program = TokenizedProgram({
    {10, {0x8D, 0x20, 0x0E, 0x64, 0x00, 0x3A, 0x89, 0x20, 0x0E, 0xE7, 0x03}},
    {20, {0x95, 0x20, 0x58, 0x20, 0x89, 0x20, 0x0E, 0x0A, 0x00, 0x2C, 0x0E, 0x64, 0x00}},
    {30,
     {0x53, 0x43, 0x41, 0x4C, 0x45, 0xEF, 0x12, 0x3A, 0x53, 0x43, 0x52, 0x45, 0x57, 0xEF, 0x13}},
    {100, {0x8E}},
});

int At(std::string_view what) {
    return static_cast<int>(GameListing.find(what));
}

class JumpTest : public WindowTest, public testing::WithParamInterface<const char*> {
  protected:
    MainWindow& StartWithProgram() {
        MainWindow& window = StartActive();
        const QString name = QLatin1String(GetParam());
        WriteFile(name, name.endsWith(QLatin1String(".BAS")) ? Program : GameListing);
        Open(name);
        EXPECT_EQ(Listing()->toPlainText().toStdString(), GameListing);
        return window;
    }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }
    // The caret at position, nothing selected.
    void Caret(int position) { Listing()->SelectRange(position, 0); }
    int Position() { return Listing()->textCursor().position(); }
    QString Selected() { return Listing()->textCursor().selectedText(); }
    QString LineText(int line) { return Listing()->document()->findBlockByNumber(line).text(); }
    // A point on the character at position.
    QPoint PointAt(int position) {
        QTextCursor cursor(Listing()->document());
        cursor.setPosition(position);
        return Listing()->cursorRect(cursor).center() + QPoint(2, 0);
    }
    // The visible items of the listing's menu at the character at position.
    std::unique_ptr<QMenu> MenuAt(int position) {
        return std::unique_ptr<QMenu>(Listing()->ContextMenu(PointAt(position)));
    }
    static QAction* Item(const QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions())
            if (action->isVisible() && action->text().remove(u'&') == text) return action;
        return nullptr;
    }
    static QStringList Items(const QMenu& menu) {
        QStringList texts;
        for (QAction* action : menu.actions())
            if (action->isVisible()) texts << action->text().remove(u'&');
        return texts;
    }
};

TEST_P(JumpTest, F12GoesToTheLineAndAltLeftComesBack) {
    StartWithProgram();
    // On the number, and right after it.
    for (const int caret : {At("100:GOTO"), At("100:GOTO") + 1, At(":GOTO 999")}) {
        SCOPED_TRACE(caret);
        Caret(caret);
        Press(Qt::Key_F12);
        EXPECT_EQ(Selected(), LineText(3)) << "as Go to Line selects it";
        Press(Qt::Key_Left, Qt::AltModifier);
        EXPECT_FALSE(Listing()->textCursor().hasSelection());
        EXPECT_EQ(Position(), caret);
    }
    // Two jumps, back twice, forward twice.
    Caret(At("10,100"));
    Press(Qt::Key_F12);
    EXPECT_EQ(Selected(), LineText(0));
    Caret(At("100:GOTO"));
    Press(Qt::Key_F12);
    EXPECT_EQ(Selected(), LineText(3));
    Press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Position(), At("100:GOTO"));
    Press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Position(), At("10,100"));
    Press(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Position(), At("100:GOTO"));
    Press(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Selected(), LineText(3));
    Press(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Window().Notice().Text(), "No jump to go forward to");
    EXPECT_EQ(QApplication::focusWidget(), Listing());
}

TEST_P(JumpTest, WhatF12CannotFollow) {
    MainWindow& window = StartWithProgram();
    Caret(At("999"));
    Press(Qt::Key_F12);
    EXPECT_EQ(window.Notice().Text(), "Line 999 does not exist");
    EXPECT_EQ(Position(), At("999"));
    Caret(At("SCALE"));
    Press(Qt::Key_F12);
    EXPECT_EQ(window.Notice().Text(), "The caret is on no line number of a jump");
    EXPECT_EQ(Position(), At("SCALE"));
    Press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(window.Notice().Text(), "No jump to go back from");
}

TEST_P(JumpTest, CtrlAndAClickOnTheNumber) {
    StartWithProgram();
    Caret(0);
    QTest::mouseClick(Listing()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      PointAt(At("10,100")));
    EXPECT_EQ(Selected(), LineText(0));
    Press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Position(), 0) << "back where the caret was";
    // A click elsewhere with Ctrl only moves the caret.
    QTest::mouseClick(Listing()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      PointAt(At("SCREW")));
    EXPECT_FALSE(Listing()->textCursor().hasSelection());
    EXPECT_EQ(LineText(Listing()->textCursor().blockNumber()), LineText(2));
}

TEST_P(JumpTest, TheMenuGoesToALineAndListsWhatJumpsThereAndTheUsesOfAVariable) {
    StartWithProgram();
    // On a jump's number: "Go to Line N", and the lines that jump to this one.
    std::unique_ptr<QMenu> menu = MenuAt(At("100:GOTO"));
    QAction* go = Item(*menu, "Go to Line 100");
    ASSERT_NE(go, nullptr) << Items(*menu).join(u'|').toStdString();
    EXPECT_TRUE(go->isEnabled());
    EXPECT_EQ(go->shortcut(), QKeySequence(Qt::Key_F12));
    EXPECT_EQ(Item(*menu, "Uses of SC"), nullptr);
    menu.reset();
    go->trigger();
    EXPECT_EQ(Selected(), LineText(3));
    // On a line that two lines jump to.
    menu = MenuAt(At("RETURN"));
    EXPECT_EQ(Item(*menu, "Go to Line 100"), nullptr) << "not on a jump";
    QAction* here = Item(*menu, "Jumps to this line");
    ASSERT_NE(here, nullptr);
    ASSERT_NE(here->menu(), nullptr);
    EXPECT_EQ(Items(*here->menu()), QStringList({"10 GOSUB 100:GOTO 999", "20 ON X GOTO 10,100"}));
    here->menu()->actions().at(1)->trigger();
    EXPECT_EQ(Selected(), LineText(1));
    Press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(LineText(Listing()->textCursor().blockNumber()), LineText(3));
    // A line nothing jumps to has none to offer.
    menu = MenuAt(At("SCALE"));
    here = Item(*menu, "Jumps to this line");
    ASSERT_NE(here, nullptr);
    EXPECT_FALSE(here->isEnabled());
    // On a variable: its uses, by the name MSX-BASIC gives it.
    QAction* uses = Item(*menu, "Uses of SC");
    ASSERT_NE(uses, nullptr) << Items(*menu).join(u'|').toStdString();
    EXPECT_EQ(Items(*uses->menu()), QStringList({"30 SCALE=1:SCREW=2"}));
    // A missing line cannot be gone to.
    menu = MenuAt(At("999"));
    go = Item(*menu, "Go to Line 999");
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(go->isEnabled());
}

TEST_P(JumpTest, JumpsToMissingLinesAreUnderlinedAndTold) {
    MainWindow& window = StartWithProgram();
    EXPECT_EQ(window.Notice().Text(),
              "1 jump goes to a line that does not exist: 10 to 999.\n"
              "SCALE and SCREW are one variable to MSX-BASIC: SC.");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Listing()->viewport()->repaint();
    QStringList underlined;
    for (QTextBlock block = Listing()->document()->firstBlock(); block.isValid();
         block = block.next())
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline) {
                EXPECT_EQ(range.format.underlineColor(), QColor(Qt::red));
                underlined << block.text().mid(range.start, range.length);
            }
    EXPECT_EQ(underlined, QStringList({"999"}));
}

// Underlined as red waves, the text under each mark, block by block.
QStringList Underlined(ListingWidget& listing) {
    QStringList underlined;
    for (QTextBlock block = listing.document()->firstBlock(); block.isValid(); block = block.next())
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline &&
                range.format.underlineColor() == QColor(Qt::red))
                underlined << block.text().mid(range.start, range.length);
    return underlined;
}

// A line number MSX-BASIC refuses names no line there can be: it is marked
// as a jump to a missing line is, and told.
TEST_F(WindowTest, ALineNumberAbove65529IsUnderlinedAsAMissingLineIs) {
    MainWindow& window = StartActive();
    const std::string listing = "10 ON X GOTO 20,99999,20\n20 GOTO 70000\n";
    WriteFile("HIGH.ASC", listing);
    Open("HIGH.ASC");
    EXPECT_EQ(window.Notice().Text(),
              "2 lines MSX-BASIC loads otherwise than written, the first: line 10: line number "
              "99999 is above 65529.");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Listing()->viewport()->repaint();
    EXPECT_EQ(Underlined(*Listing()), QStringList({"99999", "70000"}));
    // F12 on it says why it goes nowhere.
    Listing()->SelectRange(static_cast<int>(listing.find("99999")) + 1, 0);
    Listing()->setFocus();
    QTest::keyClick(Listing(), Qt::Key_F12);
    EXPECT_EQ(window.Notice().Text(), "MSX-BASIC has no line 99999: line numbers end at 65529");
}

INSTANTIATE_TEST_SUITE_P(BothForms, JumpTest, testing::Values("GAME.BAS", "GAME.ASC"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param).substr(5);
                         });

TEST_F(WindowTest, AProgramWithoutFindingsTellsNothingAndMarksNothing) {
    MainWindow& window = Start();
    WriteFile("OK.ASC", "10 GOSUB 20:END\n20 RETURN\n");
    Open("OK.ASC");
    EXPECT_EQ(window.Notice().Text(), "");
    EXPECT_EQ(window.Jumps().Map().Lines().size(), 2u);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Listing()->viewport()->repaint();
    for (QTextBlock block = Listing()->document()->firstBlock(); block.isValid();
         block = block.next())
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            EXPECT_NE(range.format.underlineStyle(), QTextCharFormat::WaveUnderline);
    // A failed load forgets the program.
    WriteFile("BAD.BAS", TokenizedProgram({{10, {0xFF, 0x10}}}));  // invalid data
    Open("BAD.BAS");
    EXPECT_TRUE(window.Jumps().Map().Lines().empty());
}

}  // namespace
}  // namespace quillon::test
