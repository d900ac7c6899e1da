#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/FiveLineProgram.h"
#include "window/WindowFixture.h"

namespace quillon::test {
namespace {

class KeyboardTest : public WindowTest {
  protected:
    // Sends the key where the user's typing goes: the focused control.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = Window().focusWidget();
        QTest::keyClick(target != nullptr ? target : &Window(), key, modifiers);
    }
    void Wheel(int delta, Qt::KeyboardModifiers modifiers) {
        QWidget* viewport = Listing()->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    }
    int ListingPoints() { return Listing()->font().pointSize(); }
    void OpenExample(const QString& name = QStringLiteral("X.BAS")) {
        WriteFile(name, FiveLineProgramBytes);
        Open(name);
    }
};

// The letter that "&" marks in a menu item's text ("&&" is a "&" shown),
// or a null QChar when it has none.
QChar AccessLetter(const QString& text) {
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != u'&') continue;
        if (text[at + 1] != u'&') return text[at + 1].toUpper();
        ++at;
    }
    return {};
}

// Each item shown in menu, and in its submenus of choices (the character
// sets, the fonts), has an access letter of its own among the items beside
// it. The submenus of program lines have none: they are too many.
void ExpectAccessLetters(const QMenu& menu) {
    QString taken;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible()) continue;
        const QString text = action->text().section(u'\t', 0, 0);
        const QChar letter = AccessLetter(text);
        EXPECT_FALSE(letter.isNull())
            << menu.title().toStdString() << ": " << text.toStdString() << " has no access letter";
        if (letter.isNull()) continue;
        EXPECT_FALSE(taken.contains(letter))
            << menu.title().toStdString() << ": " << text.toStdString() << " shares its letter";
        taken += letter;
        const QString submenu = text.section(u' ', 0, 0).remove(u'&');
        if (action->menu() != nullptr && (submenu == "Character" || submenu == "Font"))
            ExpectAccessLetters(*action->menu());
    }
}

TEST_F(KeyboardTest, EnterAtStartOpensTheFileDialog) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        MainWindow& window = Start();
        ASSERT_EQ(window.focusWidget(), Listing()) << "the listing has the focus at start";
        dialogs.openCalls = 0;
        Press(key);
        EXPECT_EQ(dialogs.openCalls, 1) << key;
        Stop();
    }
}

TEST_F(KeyboardTest, ShortcutsDoWhatTheirButtonsDo) {
    for (const char* focus : {"ListingArea", "FileNameBox", "TokenCombo", "WrapCheckbox"}) {
        SCOPED_TRACE(focus);
        dialogs = FakeDialogs();
        MainWindow& window = StartActive();
        auto focusOn = [&] {
            QWidget* control = window.findChild<QWidget*>(QLatin1String(focus));
            ASSERT_NE(control, nullptr);
            control->setFocus();
        };
        focusOn();
        Press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(dialogs.saveTitle.isEmpty()) << "Save is disabled before a file is opened";

        WriteFile("X.BAS", FiveLineProgramBytes);
        dialogs.openAnswers << Path("X.BAS");
        Press(Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(dialogs.openCalls, 1);
        EXPECT_EQ(window.State().ListingText, FiveLineProgramListing);

        focusOn();
        Press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(dialogs.saveTitle, "Save File As...");

        EXPECT_FALSE(window.QuitRequested());
        Press(Qt::Key_Q, Qt::ControlModifier);
        EXPECT_TRUE(window.QuitRequested());
        Stop();
    }
}

TEST_F(KeyboardTest, ZoomKeysAndTheCtrlWheelStepTheListingFont) {
    MainWindow& window = StartActive();
    OpenExample();
    ASSERT_EQ(ListingPoints(), 8);
    struct Step {
        const char* what;
        std::function<void()> action;
        int points;
    };
    const std::vector<Step> steps = {
        {"Ctrl++", [&] { Press(Qt::Key_Plus, Qt::ControlModifier); }, 9},
        {"Ctrl+=", [&] { Press(Qt::Key_Equal, Qt::ControlModifier); }, 10},
        {"Ctrl+-", [&] { Press(Qt::Key_Minus, Qt::ControlModifier); }, 9},
        {"Ctrl+0", [&] { Press(Qt::Key_0, Qt::ControlModifier); }, 8},
        {"Ctrl+wheel up", [&] { Wheel(120, Qt::ControlModifier); }, 9},
        {"two half notches",
         [&] { Wheel(60, Qt::ControlModifier), Wheel(60, Qt::ControlModifier); }, 10},
        {"Ctrl+wheel down twice", [&] { Wheel(-240, Qt::ControlModifier); }, 8},
        {"the wheel alone", [&] { Wheel(-120, Qt::NoModifier); }, 8},
        {"Ctrl+0 at the usual size", [&] { Press(Qt::Key_0, Qt::ControlModifier); }, 8},
    };
    for (const Step& step : steps) {
        step.action();
        EXPECT_EQ(ListingPoints(), step.points) << step.what;
        EXPECT_EQ(window.Prefs().Zoom, step.points - 8) << step.what;
    }
}

TEST_F(KeyboardTest, ZoomStopsAtItsBounds) {
    MainWindow& window = StartActive();
    for (int i = 0; i < 20; ++i) Press(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(ListingPoints(), 1);
    EXPECT_EQ(window.Prefs().Zoom, ViewOptions::MinZoom);
    for (int i = 0; i < 80; ++i) Press(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(ListingPoints(), 72);
    EXPECT_EQ(window.Prefs().Zoom, ViewOptions::MaxZoom);
}

TEST_F(KeyboardTest, ZoomIsKeptWhereTheListingIsRebuilt) {
    struct Case {
        const char* what;
        std::function<void()> action;
        bool rebuilt;  // the listing widget is a new one
    };
    const Case cases[] = {
        {"word wrap on", [this] { Get<QCheckBox>("WrapCheckbox")->click(); }, true},
        {"word wrap on and off",
         [this] {
             Get<QCheckBox>("WrapCheckbox")->click();
             Get<QCheckBox>("WrapCheckbox")->click();
         },
         true},
        {"another file", [this] { OpenExample(QStringLiteral("Y.BAS")); }, true},
        {"a file that fails", [this] { Open(QStringLiteral("GONE.BAS")); }, false},
        {"a reload", [this] { Press(Qt::Key_F5); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartActive();
        OpenExample();
        for (int i = 0; i < 3; ++i) Press(Qt::Key_Plus, Qt::ControlModifier);
        // A new widget may come at the address of the old one: ask whether that is gone.
        QPointer<ListingWidget> before = Listing();
        c.action();
        EXPECT_EQ(ListingPoints(), 11);
        EXPECT_EQ(before.isNull(), c.rebuilt);
        Stop();
    }
}

TEST_F(KeyboardTest, ZoomIsRememberedInTheFile) {
    struct Case {
        const char* extra;
        int points;
        int zoom;
    };
    for (const Case c : {Case{"Zoom=3\r\n", 11, 3}, Case{"Zoom=-2\r\n", 6, -2},
                         Case{"Zoom=1000\r\n", 72, ViewOptions::MaxZoom},
                         Case{"Zoom=-1000\r\n", 1, ViewOptions::MinZoom}}) {
        SCOPED_TRACE(c.extra);
        WriteFile("Quillon.ini", std::string("Window_X=10\r\nWindow_Y=20\r\nWindow_W=600\r\n"
                                             "Window_H=400\r\nWordWrap=0\r\n") +
                                     c.extra);
        MainWindow& window = StartActive();
        EXPECT_EQ(ListingPoints(), c.points);
        window.SavePrefs();
        TPrefs written;
        ReadPrefsText(ReadFile("Quillon.ini"), written);
        EXPECT_EQ(written.Zoom, c.zoom);
        Press(Qt::Key_0, Qt::ControlModifier);
        window.SavePrefs();
        EXPECT_EQ(ReadFile("Quillon.ini").find("Zoom"), std::string::npos)
            << "the usual size is not written";
        Stop();
    }
}

TEST_F(KeyboardTest, TabFollowsTheLayout) {
    const QStringList order = {"FileNameBox", "BrowseButton", "TokenCombo", "ReferenceCombo",
                               "ListingArea", "WrapCheckbox", "SaveButton", "QuitButton"};
    MainWindow& window = StartActive();
    OpenExample();  // Save is enabled, and so in the chain
    for (const bool switchWrap : {false, true}) {
        SCOPED_TRACE(switchWrap ? "after the listing was re-created" : "as started");
        if (switchWrap) Get<QCheckBox>("WrapCheckbox")->click();
        Get<QLineEdit>("FileNameBox")->setFocus();
        QStringList visited = {window.focusWidget()->objectName()};
        for (qsizetype i = 1; i < order.size(); ++i) {
            Press(Qt::Key_Tab);
            visited << window.focusWidget()->objectName();
        }
        EXPECT_EQ(visited, order);
        Press(Qt::Key_Tab);
        EXPECT_EQ(window.focusWidget()->objectName(), "FileNameBox") << "round to the start";
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(window.focusWidget()->objectName(), "QuitButton") << "Shift+Tab goes back";
    }
}

TEST_F(KeyboardTest, TextBoxesShowTheirStartAndTheWholeTextAsATooltip) {
    MainWindow& window = Start();
    for (const char* box : {"FileNameBox", "BytesBox", "LinesBox"})
        EXPECT_EQ(Get<QLineEdit>(box)->toolTip(), Get<QLineEdit>(box)->text()) << box;

    // A program that ends at once, followed by more than five million bytes.
    std::string big("\xFF\x00\x00", 3);
    big.resize(5'284'047, '\x1A');
    const QString name = QStringLiteral("A-RATHER-LONG-NAME-FOR-ITS-BOX.BAS");
    WriteFile(name, big);
    Open(name);
    ASSERT_EQ(window.State().ListingText, "");
    auto* bytes = Get<QLineEdit>("BytesBox");
    auto* file = Get<QLineEdit>("FileNameBox");
    EXPECT_EQ(bytes->text(), "5,284,047");
    EXPECT_EQ(file->text(), name);
    for (QLineEdit* box : {bytes, file, Get<QLineEdit>("LinesBox")}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->cursorPosition(), 0) << "shown from its first character";
        EXPECT_FALSE(box->hasSelectedText());
    }
    EXPECT_GT(bytes->fontMetrics().horizontalAdvance(bytes->text()), bytes->width())
        << "the number does not fit, so which end shows matters";
    EXPECT_EQ(bytes->toolTip(), "5,284,047");
    EXPECT_EQ(file->toolTip(), Path(name)) << "the whole path";
    EXPECT_EQ(Get<QLineEdit>("LinesBox")->toolTip(), "0");
}

// Tab selects the whole File box, which shows its end; a click in a counter
// puts the caret where it was clicked. Once the focus moves on (Tab, a
// click in the listing), each shows its start again, exactly as after the load.
TEST_F(KeyboardTest, TextBoxesShowTheirStartAgainWhenTheFocusLeaves) {
    MainWindow& window = StartActive();
    std::string big("\xFF\x00\x00", 3);
    big.resize(5'284'047, '\x1A');
    const QString name = QStringLiteral("A-RATHER-LONG-NAME-FOR-ITS-BOX.BAS");
    WriteFile(name, big);
    Open(name);
    auto* file = Get<QLineEdit>("FileNameBox");
    auto* bytes = Get<QLineEdit>("BytesBox");
    const QImage fileAfterLoad = file->grab().toImage();
    const QImage bytesAfterLoad = bytes->grab().toImage();

    Get<QPushButton>("QuitButton")->setFocus();
    Press(Qt::Key_Tab);
    ASSERT_EQ(window.focusWidget(), file);
    EXPECT_GT(file->cursorPosition(), 0) << "in the box, Tab shows its end";
    Press(Qt::Key_Tab);
    ASSERT_EQ(window.focusWidget()->objectName(), "BrowseButton");

    QTest::mouseClick(bytes, Qt::LeftButton, Qt::NoModifier, QPoint(bytes->width() - 3, 5));
    ASSERT_EQ(window.focusWidget(), bytes);
    EXPECT_GT(bytes->cursorPosition(), 0);
    QTest::mouseClick(Listing()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(window.focusWidget(), Listing());

    for (QLineEdit* box : {file, bytes}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->cursorPosition(), 0);
        EXPECT_FALSE(box->hasSelectedText());
    }
    EXPECT_TRUE(file->grab().toImage() == fileAfterLoad) << "the File box shows what it showed";
    EXPECT_TRUE(bytes->grab().toImage() == bytesAfterLoad);
}

// Shift+F10 opens the listing's context menu as the Menu key does, at the
// caret, with the focus in the listing; elsewhere the focused control's.
TEST_F(KeyboardTest, ShiftF10OpensTheContextMenu) {
    MainWindow& window = StartActive();
    OpenExample();
    ASSERT_EQ(window.focusWidget(), Listing());
    // The caret on the 10 of line 20's GOTO 10: the menu is made for that place.
    const std::size_t jump = window.State().ListingText.find("GOTO 10") + 6;
    QTextCursor caret = Listing()->textCursor();
    caret.setPosition(Listing()->ShownPosition(jump));
    Listing()->setTextCursor(caret);
    Press(Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu open";
    QStringList texts;
    for (QAction* action : menu->actions())
        if (action->isVisible()) texts << action->text().remove(u'&').section(u'\t', 0, 0);
    EXPECT_TRUE(texts.contains("Find...")) << texts.join(", ").toStdString();
    EXPECT_TRUE(texts.contains("Go to Line 10")) << texts.join(", ").toStdString();
    menu->close();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    Get<QLineEdit>("FileNameBox")->setFocus();
    Press(Qt::Key_F10, Qt::ShiftModifier);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu open";
    texts.clear();
    for (QAction* action : menu->actions()) texts << action->text().remove(u'&');
    EXPECT_FALSE(texts.contains("Find...")) << "the file box's own menu";
    menu->close();
}

// The listing's context menu and its submenus (the character sets, the
// fonts) are reached from the keyboard: every item has its letter, each its
// own. On line 10, which line 20 jumps to, the jump items show too.
TEST_F(KeyboardTest, TheContextMenuHasAccessLetters) {
    StartActive();
    OpenExample();
    Listing()->selectAll();  // Copy is enabled
    std::unique_ptr<QMenu> menu(Listing()->ContextMenu(QPoint(5, 5)));
    ExpectAccessLetters(*menu);
    QStringList shown;
    for (QAction* action : menu->actions())
        if (action->isVisible() && !action->isSeparator()) shown << action->text().remove(u'&');
    EXPECT_TRUE(shown.contains("Jumps to this line")) << shown.join(", ").toStdString();
    EXPECT_TRUE(shown.contains("Character set"));
    EXPECT_TRUE(shown.contains("Font"));
}

}  // namespace
}  // namespace quillon::test
