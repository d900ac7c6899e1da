// Where the file dialogs start, what Save proposes, and F5.
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <string>

#include "support/FiveLineProgram.h"
#include "window/WindowFixture.h"
#include "window/save/ListingSave.h"

namespace quillon::test {
namespace {

class OpeningTest : public WindowTest {
  protected:
    void MakeDir(const QString& name) { ASSERT_TRUE(QDir(Path("")).mkpath(name)); }
    void PressSave() { Get<QPushButton>("SaveButton")->click(); }
    void PressF5() { QTest::keyClick(Window().focusWidget(), Qt::Key_F5); }
};

TEST_F(OpeningTest, DialogsStartInTheDirectoryOfTheFileOpenedLast) {
    MakeDir("one");
    MakeDir("two");
    WriteFile("one/A.BAS", FiveLineProgramBytes);
    WriteFile("two/b.asc", "10 PRINT\r\n");

    MainWindow& window = Start();
    window.SetFirstDialogDirectory(Path("start"));
    Get<QPushButton>("BrowseButton")->click();  // cancelled
    Open("one/A.BAS");
    PressSave();
    Open("two/b.asc");
    PressSave();
    Get<QPushButton>("BrowseButton")->click();  // cancelled: the place stays
    Open("GONE.BAS");                           // a file that cannot be opened counts too
    PressSave();                                // nothing to save: a message instead of the dialog
    Get<QPushButton>("BrowseButton")->click();

    EXPECT_EQ(dialogs.openStarts,
              QStringList({Path("start"), Path("start"), Path("one"), Path("two"), Path("two"),
                           QDir::cleanPath(Path(""))}));
    EXPECT_EQ(dialogs.saveStarts, QStringList({Path("one/A.ASC"), Path("two/B.ASC")}));
    EXPECT_EQ(dialogs.errors.size(), 1);
}

TEST_F(OpeningTest, FirstOpenStartsInTheHomeUnlessToldOtherwise) {
    Start();
    Get<QPushButton>("BrowseButton")->click();
    EXPECT_EQ(dialogs.openStarts, QStringList({QDir::homePath()}));
}

TEST_F(OpeningTest, SaveProposesTheBaseNameWithAsc) {
    const struct {
        const char* open;
        const char* proposed;
    } cases[] = {
        {"/d/GAME.BAS", "/d/GAME.ASC"},
        {"/d/game.bas", "/d/game.ASC"},
        {"/d/x.tar.bas", "/d/x.tar.ASC"},
        {"/d/NOEXT", "/d/NOEXT.ASC"},
        {"/d/LIST.ASC", "/d/LIST.ASC"},
        {"/d/e/.hidden", "/d/e/.ASC"},
        {"/a b/Mein Spiel.Bas", "/a b/Mein Spiel.ASC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProposedSaveName(QString::fromUtf8(c.open)), QString::fromUtf8(c.proposed))
            << c.open;
}

// A listing of 200 lines, 10 to 2000; every tenth line holds PRINT.
std::string LongListing(const std::string& last = "") {
    std::string listing;
    for (int n = 10; n <= 2000; n += 10)
        listing += std::to_string(n) + (n % 100 == 0 ? " PRINT N\r\n" : " A=A+1\r\n");
    return listing + last;
}

TEST_F(OpeningTest, F5ReloadsKeepingTheTopLineTheKeywordAndTheLine) {
    struct Case {
        const char* what;
        std::string rewritten;  // "" keeps the file as it is
        QString keyword, line;  // chosen after the reload; "" for none
    };
    const Case cases[] = {
        {"unchanged", "", "91 : PRINT", "1000"},
        {"a line added", LongListing("2010 GOTO 10\r\n"), "91 : PRINT", "1000"},
        {"the line gone", LongListing().replace(LongListing().find("1000 PRINT"), 10, "1000 A=2  "),
         "91 : PRINT", ""},
        {"the keyword gone", "10 A=1\r\n", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("L.ASC", LongListing());
        MainWindow& window = StartActive();
        Open("L.ASC");
        auto* tokens = Get<QComboBox>("TokenCombo");
        auto* references = Get<QComboBox>("ReferenceCombo");
        tokens->setCurrentIndex(tokens->findText("91 : PRINT"));
        emit tokens->activated(tokens->currentIndex());
        references->setCurrentIndex(references->findText("1000"));
        emit references->activated(references->currentIndex());
        ASSERT_EQ(Listing()->textCursor().selectedText(), "PRINT");
        Listing()->ShowLineAtTop(90);
        ASSERT_EQ(Listing()->TopLine(), 90);
        if (!c.rewritten.empty()) WriteFile("L.ASC", c.rewritten);

        PressF5();
        const std::string expected = c.rewritten.empty() ? LongListing() : c.rewritten;
        std::string shown = expected;
        for (std::size_t cr; (cr = shown.find('\r')) != std::string::npos;) shown.erase(cr, 1);
        EXPECT_EQ(window.State().ListingText, shown);
        EXPECT_EQ(dialogs.openCalls, 1) << "no dialog for a reload";
        EXPECT_EQ(tokens->currentText(), c.keyword);
        EXPECT_EQ(references->currentText(), c.line);
        if (!c.keyword.isEmpty()) {
            EXPECT_EQ(window.CrossReference().SelectedTokenName(), "PRINT");
        }
        if (!c.line.isEmpty()) {
            const auto at = shown.find("1000 PRINT");
            EXPECT_EQ(Listing()->textCursor().selectionStart(), static_cast<int>(at + 5));
            EXPECT_EQ(Listing()->textCursor().selectedText(), "PRINT");
        }
        EXPECT_EQ(Listing()->TopLine(), c.keyword.isEmpty() ? 0 : 90)
            << "the place, where the listing is still that long";
        Stop();
        dialogs = FakeDialogs();
    }
}

TEST_F(OpeningTest, F5WithoutAFileDoesNothingAndAfterTheFileWentShowsTheMessage) {
    MainWindow& window = StartActive();
    PressF5();
    EXPECT_EQ(dialogs.openCalls, 0);
    EXPECT_EQ(Listing()->ShownText(), "");
    EXPECT_EQ(window.Opened().Path(), "");

    WriteFile("L.ASC", "10 PRINT\r\n");
    Open("L.ASC");
    ASSERT_TRUE(QFile::remove(Path("L.ASC")));
    PressF5();
    EXPECT_EQ(Listing()->ShownText(), "Error opening Input file!\n");
    EXPECT_EQ(Get<QComboBox>("TokenCombo")->count(), 0);
}

}  // namespace
}  // namespace quillon::test
