// Save Tokenized: the program that quillon-list --tokenize writes for the
// open file, under a name asked for in its own dialog.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QTest>

#include <memory>

#include "support/FiveLineProgram.h"
#include "support/ImageFiles.h"
#include "support/ProgramBytes.h"
#include "window/WindowFixture.h"

namespace quillon::test {
namespace {

// The five-line program's listing as SAVE "X",A writes it.
const std::string FiveLineProgramSavedWithA = FiveLineProgramFile + "\x1A";

class SaveTokenizedTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        Start();
    }
    QAction* Action() { return ListingMenuAction("Save Tokenized..."); }
    void SaveTokenized(const QString& name) {
        dialogs.saveAnswers << Path(name);
        QAction* action = Action();
        ASSERT_NE(action, nullptr);
        action->trigger();
    }
    QStringList Files() const { return QDir(Path("")).entryList(QDir::Files); }
};

TEST_F(SaveTokenizedTest, TheListingsMenuAndItsKeys) {
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    QAction* action = Action();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    // Before any load there is nothing to tokenize, as there is nothing to save.
    action->trigger();
    EXPECT_EQ(dialogs.saveTitle, "");
    EXPECT_TRUE(dialogs.errors.isEmpty());

    WriteFile("GAME.ASC", FiveLineProgramSavedWithA);
    Open("GAME.ASC");
    dialogs.saveAnswers << Path("KEYS.BAS");
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused != nullptr ? focused : &Window(), Qt::Key_S,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogs.saveTitle, "Save Tokenized Program As");
    EXPECT_EQ(ReadFile("KEYS.BAS"), FiveLineProgramAt8001);
}

TEST_F(SaveTokenizedTest, AListingIsTokenizedIntoNameDotBasBesideIt) {
    WriteFile("GAME.ASC", FiveLineProgramSavedWithA);
    Open("GAME.ASC");
    SaveTokenized("game.bas");
    EXPECT_EQ(dialogs.saveTitle, "Save Tokenized Program As");
    EXPECT_EQ(dialogs.saveStarts, QStringList({Path("GAME.BAS")}));
    EXPECT_EQ(dialogs.saveSuffix, "bas");
    ASSERT_FALSE(dialogs.saveFilters.isEmpty());
    EXPECT_TRUE(dialogs.saveFilters.first().startsWith("MSX-BASIC File (.BAS) (*.BAS"))
        << dialogs.saveFilters.first().toStdString();
    // A new name in upper case, as Save writes it.
    EXPECT_EQ(ReadFile("GAME.BAS"), FiveLineProgramAt8001);
    EXPECT_FALSE(Exists("game.bas"));
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(SaveTokenizedTest, AProgramIsTokenizedFromItsMsxListing) {
    // Shown in the viewer's forms, where 0x0B 0x0F 0x00 is 15 and the single
    // 1E6 is 1E6; MSX-BASIC lists them &O17 and 1000000!, which read back.
    const Bytes body = {0x41, 0xEF, 0x0B, 0x0F, 0x00, 0x3A, 0x42,
                        0xEF, 0x1D, 0x47, 0x10, 0x00, 0x00};
    WriteFile("X.BAS", TokenizedProgramAt(0xD001, {{10, body}}));
    Open("X.BAS");
    ASSERT_EQ(Window().State().ListingText, "10 A=15:B=1E6\n");
    SaveTokenized("OUT.BAS");
    EXPECT_EQ(dialogs.saveStarts, QStringList({Path("X.BAS")}));
    EXPECT_EQ(ReadFile("OUT.BAS"), TokenizedProgram({{10, body}}));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(SaveTokenizedTest, AMemberOfAnImage) {
    WriteFile("TWO.zip", Zip({{"GAME.BAS", FiveLineProgramBytes},
                              {"LISTS/LIST.ASC", FiveLineProgramSavedWithA}}));
    dialogs.memberAnswers << "LISTS/LIST.ASC";
    Open("TWO.zip");
    ASSERT_EQ(Window().State().ListingText, FiveLineProgramListing);
    SaveTokenized("LIST.BAS");
    EXPECT_EQ(dialogs.saveStarts, QStringList({Path("LIST.BAS")}));
    EXPECT_EQ(ReadFile("LIST.BAS"), FiveLineProgramAt8001);
}

TEST_F(SaveTokenizedTest, AWrongListingIsToldBeforeANameIsAsked) {
    WriteFile("BAD.ASC", "10 PRINT\r\nPRINT 5\r\n");
    Open("BAD.ASC");
    const QStringList before = Files();
    SaveTokenized("BAD.BAS");
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errors.first(),
              "The listing could not be tokenized, nothing is written:\n"
              "file line 2: no line number at its start (Direct statement in file)");
    EXPECT_EQ(dialogs.saveTitle, "") << "no name was asked for";
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(SaveTokenizedTest, NothingAfterAFailedLoad) {
    WriteFile("GAME.ASC", FiveLineProgramSavedWithA);
    Open("GAME.ASC");
    WriteFile("EMPTY.BAS", "");
    Open("EMPTY.BAS");
    const QStringList before = Files();
    SaveTokenized("OUT.BAS");
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errors.first(),
              "There is no listing to tokenize:\n" + Path("EMPTY.BAS") + " could not be loaded.");
    EXPECT_EQ(dialogs.saveTitle, "");
    EXPECT_EQ(Files(), before);
}

TEST_F(SaveTokenizedTest, AWriteThatFailsIsToldAndWritesNothing) {
    WriteFile("GAME.ASC", FiveLineProgramSavedWithA);
    Open("GAME.ASC");
    SaveTokenized("no-such-directory/OUT.BAS");
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors.first().startsWith("The program could not be saved as " +
                                                  Path("no-such-directory/OUT.BAS") + ":\n"))
        << dialogs.errors.first().toStdString();
    EXPECT_FALSE(Exists("no-such-directory"));
}

TEST_F(SaveTokenizedTest, CancelWritesNothingAndSaveStaysAsItWas) {
    WriteFile("GAME.ASC", FiveLineProgramSavedWithA);
    Open("GAME.ASC");
    const QStringList before = Files();
    QAction* action = Action();
    ASSERT_NE(action, nullptr);
    action->trigger();  // no answer: cancelled
    EXPECT_EQ(Files(), before);
    // Save writes the listing, as it always has.
    dialogs.saveAnswers << Path("GAME2.ASC");
    Get<QPushButton>("SaveButton")->click();
    EXPECT_EQ(dialogs.saveTitle, "Save File As...");
    EXPECT_EQ(
        ReadFile("GAME2.ASC"),
        std::string(FiveLineProgramSavedWithA).substr(0, FiveLineProgramSavedWithA.size() - 1));
}

}  // namespace
}  // namespace quillon::test
