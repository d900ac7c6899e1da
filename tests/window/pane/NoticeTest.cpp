#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <string>

#include "support/FiveLineProgram.h"
#include "window/WindowFixture.h"
#include "window/pane/NoticeLabel.h"

namespace quillon::test {
namespace {

// How long a passing notice shows here: the tests wait past it.
constexpr int ShowingMs = 50;

class NoticeTest : public WindowTest {
  protected:
    MainWindow& StartShort() {
        MainWindow& window = Start();
        window.Notice().SetShowingTime(ShowingMs);
        return window;
    }
    QString Notice() { return Window().Notice().Text(); }
    // Waits well past the time a passing notice shows.
    static void WaitPastShowing() { QTest::qWait(4 * ShowingMs); }
    QLabel* Label() { return Get<QLabel>("Notice"); }

    // The context menu's action of that text (without its access letter).
    QAction* MenuAction(const QString& text) {
        std::unique_ptr<QMenu> menu(Listing()->ContextMenu(QPoint(5, 5)));
        for (QAction* action : menu->actions())
            if (action->text().remove(u'&') == text) return action;
        ADD_FAILURE() << "no " << text.toStdString() << " in the context menu";
        return nullptr;
    }

    // The listing's text area, without its scroll bars, in the window's
    // coordinates, where the notice is placed.
    QRect TextArea() {
        QWidget* text = Listing()->viewport();
        return {text->mapTo(&Window(), QPoint(0, 0)), text->size()};
    }
    // The notice lies over the listing's text, clear of its scroll bars, and
    // is on top of it there.
    void ExpectOverTheText() {
        QLabel* label = Label();
        ASSERT_TRUE(label->isVisible());
        EXPECT_TRUE(TextArea().contains(label->geometry()))
            << "notice " << label->geometry().x() << "," << label->geometry().y() << " "
            << label->width() << "x" << label->height() << " in a text area " << TextArea().width()
            << "x" << TextArea().height();
        EXPECT_EQ(Window().childAt(label->geometry().center()), label) << "not under the listing";
    }
};

// A Linux program copied under a name with no ".BAS" is read as a listing, as
// any such name is, and said to be no MSX-BASIC program: its first bytes show
// neither form. So is a text, and a BSAVE file under a listing's name.
TEST_F(NoticeTest, FileOfNeitherFormIsListedAndSaidToBeNoProgram) {
    const std::string executable =
        std::string(
            "\x7F"
            "ELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00",
            16) +
        std::string("\x03\x00\x3E\x00\x01\x00\x00\x00\x10\x6D\x00\x00\n\x01\x02\n\x04", 17);
    const struct {
        const char* name;
        std::string bytes;
        const char* notice;
    } cases[] = {
        {"LSBIN", executable, "The file does not look like an MSX-BASIC program."},
        {"MAP.TXT", "#\tName: Map from MSX\n", "The file does not look like an MSX-BASIC program."},
        {"DUMP.ASC", "\xFE\x00\x90\x10\x91\x00\x90\xC9",
         "The file does not look like an MSX-BASIC program."},
        {"GAME.ASC", "10 PRINT \"HI\"\r\n", ""},
        {"BLANKS.ASC", "\r\n  \r\n10 END\r\n", ""},
        {"GAME.BAS", FiveLineProgramBytes, ""},
    };
    MainWindow& window = Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.name, c.bytes);
        Open(c.name);
        EXPECT_TRUE(window.Opened().ShowsItsListing()) << "loaded as the kind rules say";
        EXPECT_NE(Get<QLineEdit>("LinesBox")->text(), "0");
        EXPECT_EQ(Notice(), c.notice);
    }
}

// An empty file has nothing to show but says so, whichever way it is read;
// the decoder's message for the program stays the listing.
TEST_F(NoticeTest, EmptyFileSaysSo) {
    MainWindow& window = Start();
    for (const char* name : {"EMPTY.BAS", "EMPTY.ASC"}) {
        SCOPED_TRACE(name);
        WriteFile(name, "");
        Open(name);
        EXPECT_EQ(Notice(), "The file is empty.");
    }
    Open("EMPTY.BAS");
    EXPECT_EQ(Listing()->ShownText(), "File is not an MSX-BASIC file\n");
    EXPECT_FALSE(window.Opened().ShowsItsListing());
}

// Why a load failed is part of what the listing's message says: it stays
// beside it for as long as the message is shown, through a passing notice
// and a new listing area, and goes with the next load.
TEST_F(NoticeTest, WhyALoadFailedStaysBesideItsMessage) {
    MainWindow& window = StartShort();
    Open("GONE.ASC");
    ASSERT_EQ(Listing()->ShownText(), "Error opening Input file!\n");
    EXPECT_EQ(Notice(), "No such file or directory.");
    WaitPastShowing();
    EXPECT_EQ(Notice(), "No such file or directory.") << "still there after the passing time";

    window.Notice().Show(QStringLiteral("Something that passes"));
    EXPECT_EQ(Notice(), "Something that passes");
    WaitPastShowing();
    EXPECT_EQ(Notice(), "No such file or directory.") << "back once the other has passed";
    window.Notice().Show(QStringLiteral("Something taken away"));
    window.Notice().Show(QString());
    EXPECT_EQ(Notice(), "No such file or directory.") << "back once the other is taken away";

    Get<QCheckBox>("WrapCheckbox")->click();  // a new listing area, made over the notice
    EXPECT_EQ(Notice(), "No such file or directory.");
    ExpectOverTheText();

    OpenFiveLineProgram();
    EXPECT_EQ(Notice(), "") << "the next load has nothing to tell";
    WaitPastShowing();
    EXPECT_EQ(Notice(), "");
}

// A load's notice passes, as every notice does, and the context menu's
// "Findings" shows it again for as long as that listing is shown; after a
// load with nothing to tell it has nothing to show.
TEST_F(NoticeTest, FindingsShowTheLoadsNoticeAgain) {
    StartShort();
    const std::string cut = FiveLineProgramBytes.substr(0, 1 + 16 + 24 + 10);
    WriteFile("CUT.BAS", cut);
    Open("CUT.BAS");
    EXPECT_EQ(Notice(), "The program ends early, after line 30.");
    WaitPastShowing();
    EXPECT_EQ(Notice(), "") << "it passes";
    QAction* findings = MenuAction(QStringLiteral("Findings"));
    ASSERT_NE(findings, nullptr);
    ASSERT_TRUE(findings->isEnabled());
    findings->trigger();
    EXPECT_EQ(Notice(), "The program ends early, after line 30.");
    ExpectOverTheText();

    OpenFiveLineProgram();
    EXPECT_FALSE(findings->isEnabled()) << "nothing told about this program";
    EXPECT_EQ(Notice(), "");
}

// In the window of a first run (530 x 340), the long notice of a program with
// many jumps to missing lines is broken into rows as wide as the listing's
// text at most, all of it shown, clear of both scroll bars; so it is again
// after the window is made narrower and wider.
TEST_F(NoticeTest, LongNoticeWrapsWithinTheListingClearOfItsScrollBars) {
    std::string listing;
    for (int line = 10; line <= 600; line += 10)
        listing += std::to_string(line) + " IF HOSPITAL>HOSPITALITY THEN GOTO " +
                   std::to_string(line * 100 + 7) + " ELSE PRINT \"A LONG LINE THAT RUNS ON\"\r\n";
    WriteFile("JUMPS.ASC", listing);
    MainWindow& window = Start();
    ASSERT_EQ(window.Prefs().Wrap, 0);
    Open("JUMPS.ASC");
    const QString notice = Notice();
    ASSERT_TRUE(notice.contains("jumps go to lines that do not exist")) << notice.toStdString();
    ASSERT_TRUE(Listing()->verticalScrollBar()->isVisible());
    ASSERT_TRUE(Listing()->horizontalScrollBar()->isVisible());
    for (const int width : {window.width(), window.width() + 300, window.width()}) {
        SCOPED_TRACE(width);
        window.resize(width, window.height());
        QCoreApplication::processEvents();
        ExpectOverTheText();
        QLabel* label = Label();
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "all of it shown";
        EXPECT_GT(label->height(), 2 * label->fontMetrics().height()) << "broken into rows";
    }
}

}  // namespace
}  // namespace quillon::test
