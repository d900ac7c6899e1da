// Finding text, going to a line and stepping through a keyword's lines, as a
// user does it with the keys, the find bar and the listing's context menu.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

#include <functional>

#include "support/FiveLineProgram.h"
#include "window/WindowFixture.h"
#include "window/app/WindowControls.h"
#include "window/find/FindBar.h"

namespace quillon::test {
namespace {

// Where the k-th (from 0) exact occurrence of what stands in the five-line
// program's listing.
int Nth(std::string_view what, int k) {
    std::size_t at = FiveLineProgramListing.find(what);
    for (int i = 0; i < k; ++i) at = FiveLineProgramListing.find(what, at + 1);
    return static_cast<int>(at);
}

class FindTest : public WindowTest {
  protected:
    MainWindow& StartWithExample() {
        MainWindow& window = StartWithFiveLineProgram();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        return window;
    }
    // A key pressed where the focus is, as the keyboard sends it.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }
    FindBar* Bar() { return Window().Finder().Bar(); }
    QLineEdit* Field() { return Get<QLineEdit>("FindField"); }
    QString BarNotice() { return Get<QLabel>("FindNotice")->text(); }
    void Type(const QString& text) { QTest::keyClicks(Field(), text); }
    int SelectionStart() { return Listing()->textCursor().selectionStart(); }
    QString Selected() { return Listing()->textCursor().selectedText(); }
    std::vector<QRect> ControlPlaces() {
        std::vector<QRect> places;
        for (const WindowControl& control : WindowControls)
            places.push_back(Get<QWidget>(std::string(control.name).c_str())->geometry());
        return places;
    }
};

TEST_F(FindTest, TheBarTakesRoomFromTheListingOnlyWhileItIsOpen) {
    MainWindow& window = StartWithExample();
    window.resize(700, 500);
    const QRect full = Listing()->geometry();
    const std::vector<QRect> places = ControlPlaces();
    EXPECT_EQ(Bar(), nullptr) << "made when first needed";

    Press(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(Bar()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Field());
    const QRect shrunk = Listing()->geometry();
    EXPECT_EQ(shrunk.topLeft(), full.topLeft());
    EXPECT_EQ(shrunk.width(), full.width());
    EXPECT_EQ(shrunk.height(), full.height() - FindBar::Height - 2);
    EXPECT_EQ(Bar()->geometry(), QRect(full.left(), full.bottom() - FindBar::Height + 1,
                                       full.width(), FindBar::Height));
    EXPECT_EQ(ControlPlaces(), places) << "the window's own controls stay where they are";

    // The bar follows the window, and a rebuild of the listing keeps its room.
    // The listing is anchored to the window's four sides: it grows as the
    // window does, and the bar stays at its bottom.
    const QSize grown(100, 100);
    window.resize(window.size() + grown);
    Get<QCheckBox>("WrapCheckbox")->click();
    EXPECT_EQ(Listing()->geometry().bottom() + 2 + FindBar::Height, Bar()->geometry().bottom());
    EXPECT_EQ(Bar()->geometry().bottom(), full.bottom() + grown.height());

    Press(Qt::Key_F, Qt::ControlModifier);  // the field has the focus again
    EXPECT_EQ(QApplication::focusWidget(), Field());
    Press(Qt::Key_Escape);
    EXPECT_TRUE(Bar()->isHidden());
    EXPECT_FALSE(window.QuitRequested()) << "Escape in the bar only closes it";
    EXPECT_EQ(QApplication::focusWidget(), Listing());
    EXPECT_EQ(Listing()->geometry(), QRect(full.topLeft(), full.size() + grown));

    Press(Qt::Key_Escape);
    EXPECT_TRUE(window.QuitRequested()) << "Escape outside the bar quits";
}

TEST_F(FindTest, TypingFindsIncrementallyIgnoringCaseUnlessAsked) {
    StartWithExample();
    Press(Qt::Key_F, Qt::ControlModifier);
    const struct {
        const char* typed;  // added to the field
        bool matchCase;
        int start;  // of the selection; -1: "not found", selection kept
        const char* selected;
    } steps[] = {
        {"p", false, Nth("P", 0), "P"},
        {"r", false, Nth("PR", 0), "PR"},
        {"int 4", false, Nth("PRINT 4", 0), "PRINT 4"},  // further on, from the match
        {"2", false, Nth("PRINT 42", 0), "PRINT 42"},
        {"x", false, -1, "PRINT 42"},
    };
    for (const auto& step : steps) {
        Type(QString::fromLatin1(step.typed));
        const std::string what = Field()->text().toStdString();
        if (step.start < 0) {
            EXPECT_EQ(BarNotice(), "not found") << what;
        } else {
            EXPECT_EQ(SelectionStart(), step.start) << what;
            EXPECT_EQ(BarNotice(), "") << what;
        }
        EXPECT_EQ(Selected(), step.selected) << what;
        EXPECT_EQ(QApplication::focusWidget(), Field()) << "the field keeps the focus";
    }

    // "ok" is only written in lower case; "OK" finds it until case counts.
    Field()->setText(QStringLiteral("OK"));
    EXPECT_EQ(SelectionStart(), Nth("ok", 0));
    Get<QCheckBox>("FindMatchCase")->click();
    EXPECT_EQ(BarNotice(), "not found");
    Field()->setText(QStringLiteral("ok"));
    EXPECT_EQ(SelectionStart(), Nth("ok", 0));
    EXPECT_EQ(Selected(), "ok");
}

TEST_F(FindTest, NextAndPreviousByKeysWrapAtTheEndsWithANotice) {
    MainWindow& window = StartWithExample();
    Press(Qt::Key_F, Qt::ControlModifier);
    Type(QStringLiteral("print"));
    ASSERT_EQ(SelectionStart(), Nth("PRINT", 0));
    const QString wrappedDown = QStringLiteral("Reached the end, continued from the top");
    const QString wrappedUp = QStringLiteral("Reached the top, continued from the end");
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int occurrence;  // of PRINT: on lines 10, 30, 40 and 50
        QString notice;
    } steps[] = {
        {Qt::Key_F3, Qt::NoModifier, 1, ""},           {Qt::Key_Return, Qt::NoModifier, 2, ""},
        {Qt::Key_Enter, Qt::KeypadModifier, 3, ""},    {Qt::Key_F3, Qt::NoModifier, 0, wrappedDown},
        {Qt::Key_F3, Qt::ShiftModifier, 3, wrappedUp}, {Qt::Key_Return, Qt::ShiftModifier, 2, ""},
        {Qt::Key_F3, Qt::ShiftModifier, 1, ""},
    };
    for (const auto& step : steps) {
        Press(step.key, step.modifiers);
        EXPECT_EQ(SelectionStart(), Nth("PRINT", step.occurrence)) << step.occurrence;
        EXPECT_EQ(Selected(), "PRINT");
        EXPECT_EQ(BarNotice(), step.notice) << step.occurrence;
    }
    EXPECT_EQ(dialogs.openCalls, 1) << "Enter in the bar does not press \"..\" again";
    EXPECT_FALSE(window.QuitRequested());

    // F3 from the listing goes on from the match shown; the bar stays open.
    Listing()->setFocus();
    Press(Qt::Key_F3);
    EXPECT_EQ(SelectionStart(), Nth("PRINT", 2));
    EXPECT_TRUE(Bar()->isVisible());

    // Closed, F3 opens the bar again before it searches.
    Get<QToolButton>("FindClose")->click();
    Press(Qt::Key_F3);
    EXPECT_TRUE(Bar()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Field());
}

TEST_F(FindTest, GoToLineSelectsTheLineOrTheNextOneWithANotice) {
    MainWindow& window = StartWithExample();
    const struct {
        int answer;  // -1 cancels
        int line;    // index in the listing of the line selected; -1 none
        QString notice;
    } cases[] = {
        {30, 2, ""},
        {10, 0, ""},
        {25, 2, "There is no line 25: line 30 is shown"},
        {0, 0, "There is no line 0: line 10 is shown"},
        {50, 4, ""},
        {65535, 4, "There is no line 65535: line 50 is shown"},
        {-1, -1, ""},
    };
    for (const auto& c : cases) {
        Listing()->SelectRange(0, 0);
        window.Notice().Show(QString());  // an old notice out of the way
        dialogs.lineAnswers = {c.answer};
        Press(Qt::Key_G, Qt::ControlModifier);
        const QTextBlock block = Listing()->document()->findBlockByNumber(std::max(0, c.line));
        if (c.line < 0) {
            EXPECT_FALSE(Listing()->textCursor().hasSelection());
        } else {
            EXPECT_EQ(SelectionStart(), block.position()) << c.answer;
            EXPECT_EQ(Selected(), block.text()) << c.answer;
        }
        if (c.notice.isEmpty())
            EXPECT_TRUE(window.Notice().Text().isEmpty() || window.Notice().Text() == QString())
                << c.answer;
        else
            EXPECT_EQ(window.Notice().Text(), c.notice) << c.answer;
        EXPECT_EQ(QApplication::focusWidget(), Listing()) << c.answer;
    }
    // The dialog suggests the line the caret is on.
    Listing()->SelectRange(Nth("40 IF", 0) + 5, 0);
    dialogs.lineAnswers = {-1};
    Press(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(dialogs.lineSuggestions.last(), 40);
    EXPECT_EQ(dialogs.lineTitle, "Go to Line");
}

TEST_F(FindTest, F4StepsThroughTheReferencesAsChoosingThemDoes) {
    MainWindow& window = StartWithExample();
    Press(Qt::Key_F4);
    EXPECT_EQ(window.Notice().Text(), "Choose a keyword first");
    EXPECT_FALSE(Listing()->textCursor().hasSelection());

    Choose(Tokens(), "91 : PRINT");  // lines 10, 30, 40 and 50
    // What choosing each line in the list selects.
    std::vector<std::pair<int, QString>> chosen;
    for (const char* line : {"10", "30", "40", "50"}) {
        Choose(References(), QString::fromLatin1(line));
        chosen.emplace_back(SelectionStart(), Selected());
    }
    Choose(Tokens(), "89 : GOTO");
    Choose(Tokens(), "91 : PRINT");  // none chosen again; the caret is on line 50

    const struct {
        Qt::KeyboardModifiers modifiers;
        int item;
        bool wrapped;
    } steps[] = {
        {Qt::NoModifier, 3, false},  // from the caret's line, itself included
        {Qt::NoModifier, 0, true},    {Qt::NoModifier, 1, false},    {Qt::ShiftModifier, 0, false},
        {Qt::ShiftModifier, 3, true}, {Qt::ShiftModifier, 2, false},
    };
    for (const auto& step : steps) {
        window.Notice().Show(QString());
        Press(Qt::Key_F4, step.modifiers);
        EXPECT_EQ(References()->currentIndex(), step.item);
        EXPECT_EQ(SelectionStart(), chosen[static_cast<std::size_t>(step.item)].first) << step.item;
        EXPECT_EQ(Selected(), chosen[static_cast<std::size_t>(step.item)].second) << step.item;
        EXPECT_EQ(!window.Notice().Text().isEmpty(), step.wrapped) << step.item;
        EXPECT_EQ(QApplication::focusWidget(), Listing());
    }

    // After a click in line 30 the list is rebuilt; Shift+F4 goes to line 30
    // itself, F4 from there to 40.
    Listing()->setTextCursor(QTextCursor(Listing()->document()->findBlockByNumber(2)));
    ASSERT_EQ(References()->currentIndex(), -1);
    Press(Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(References()->currentText(), "30");
    Press(Qt::Key_F4);
    EXPECT_EQ(References()->currentText(), "40");
    EXPECT_EQ(Selected(), "PRINT");
}

// Lines far longer than the pane, without word wrap: each jump shows the line
// it reaches from its start, with that line near the top of the pane, and
// scrolls sideways only to show a match that lies off to the right.
TEST_F(FindTest, EachJumpShowsItsLineFromItsStartNearTheTop) {
    std::string listing;
    for (int n = 1; n <= 400; ++n) {
        std::string line = std::to_string(n * 10) + (n == 270 ? " MARK=1:" : " ");
        if (n % 50 == 0) line += "GOSUB 10:";
        line += "PRINT \"";
        for (int k = 0; k < 80; ++k) line += k == 70 && n == 380 ? "ZFAR " : "ABCDE ";
        listing += line + "\"\n";
    }
    WriteFile("LONG.ASC", listing);
    MainWindow& window = Start();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Open("LONG.ASC");
    ASSERT_EQ(window.Prefs().Wrap, 0);
    Choose(Tokens(), "8D : GOSUB");  // lines 500, 1000, ... 4000
    const struct {
        const char* what;
        std::function<void()> jump;
        const char* line;    // the number of the line reached
        bool offToTheRight;  // the selection lies past the pane's width from the line's start
    } jumps[] = {
        {"Go to Line forward",
         [&] {
             dialogs.lineAnswers = {1500};
             Press(Qt::Key_G, Qt::ControlModifier);
         },
         "1500", false},
        {"Go to Line back",
         [&] {
             dialogs.lineAnswers = {200};
             Press(Qt::Key_G, Qt::ControlModifier);
         },
         "200", false},
        {"a line chosen in the Reference list", [&] { Choose(References(), "2500"); }, "2500",
         false},
        {"F4", [&] { Press(Qt::Key_F4); }, "3000", false},
        {"Shift+F4", [&] { Press(Qt::Key_F4, Qt::ShiftModifier); }, "2500", false},
        {"a match near a line's start",
         [&] {
             window.Finder().OpenFindBar();
             Type("MARK");
         },
         "2700", false},
        {"a match far along its line",
         [&] {
             Field()->clear();
             Type("ZFAR");
         },
         "3800", true},
    };
    QScrollBar* across = Listing()->horizontalScrollBar();
    for (const auto& jump : jumps) {
        SCOPED_TRACE(jump.what);
        across->setValue(across->maximum() / 2);  // wherever the user had scrolled to
        jump.jump();
        QTest::qWait(10);
        const QTextCursor selection = Listing()->textCursor();
        ASSERT_TRUE(selection.block().text().startsWith(QLatin1String(jump.line) + " "))
            << selection.block().text().left(10).toStdString();
        QTextCursor start = selection, end = selection;
        start.setPosition(selection.selectionStart());
        end.setPosition(selection.selectionEnd());
        const QRect first = Listing()->cursorRect(start), last = Listing()->cursorRect(end);
        const QRect pane = Listing()->viewport()->rect();
        if (jump.offToTheRight) {
            EXPECT_GT(across->value(), 0);
            EXPECT_GE(first.left(), 0) << "the whole match in view";
            EXPECT_LE(last.right(), pane.right());
        } else {
            EXPECT_EQ(across->value(), 0) << "the line's number in view";
        }
        EXPECT_GE(first.top(), 0);
        EXPECT_LT(first.bottom(), pane.height() / 4) << "near the top, not on the last row";
    }
}

TEST_F(FindTest, TheContextMenuKeepsCopyAndSelectAllAndAddsTheViewersActions) {
    MainWindow& window = StartWithExample();
    // The menu belongs to the listing it was made for.
    // On line 10, which line 20 jumps to: the lines that jump there are
    // offered too; what fits no other place is hidden.
    QMenu* menu = Listing()->ContextMenu(QPoint(5, 5));
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->isVisible())
            texts << action->text().remove(u'&').section(u'\t', 0, 0);
    EXPECT_EQ(texts, QStringList({"Copy", "Select All", "Find...", "Go to Line...",
                                  "Jumps to this line", "Findings", "Colours", "Word Wrap",
                                  "Character set", "Font", "Read listings as MSX-BASIC does",
                                  "Save Tokenized...", "Save to Disk Image...", "Renumber..."}));

    QAction* wrap = nullptr;
    QAction* find = nullptr;
    QAction* gotoLine = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().remove(u'&') == "Word Wrap") wrap = action;
        if (action->text().remove(u'&') == "Find...") find = action;
        if (action->text().remove(u'&') == "Go to Line...") gotoLine = action;
    }
    ASSERT_NE(wrap, nullptr);
    ASSERT_NE(find, nullptr);
    ASSERT_NE(gotoLine, nullptr);
    delete menu;
    dialogs.lineAnswers = {40};
    gotoLine->trigger();
    EXPECT_EQ(dialogs.lineTitle, "Go to Line");
    EXPECT_EQ(Selected(), Listing()->document()->findBlockByNumber(3).text());
    EXPECT_EQ(wrap->isChecked(), window.Prefs().Wrap != 0);
    const int before = window.Prefs().Wrap;
    wrap->trigger();
    EXPECT_NE(window.Prefs().Wrap != 0, before != 0);
    EXPECT_EQ(Get<QCheckBox>("WrapCheckbox")->isChecked(), window.Prefs().Wrap != 0);
    menu = Listing()->ContextMenu(QPoint(5, 5));  // the new listing's, with the same action
    EXPECT_TRUE(menu->actions().contains(find));
    delete menu;
    find->trigger();
    EXPECT_TRUE(Bar()->isVisible());
}

}  // namespace
}  // namespace quillon::test
