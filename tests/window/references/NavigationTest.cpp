// Whole sessions of keyword and line navigation, as a user clicks through them.
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QTest>
#include <QTextCursor>

#include "support/FiveLineProgram.h"
#include "window/WindowFixture.h"

namespace quillon::test {
namespace {

// Where the n-th line of a listing starts, counting line breaks as one character.
std::size_t LineStart(const std::string& listing, int n) {
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) start = listing.find('\n', start) + 1;
    return start;
}

class NavigationTest : public WindowTest {
  protected:
    int SelectionStart() { return Listing()->textCursor().selectionStart(); }
    QString Selected() { return Listing()->textCursor().selectedText(); }
    void ExpectReferencesRebuilt(const QStringList& lines) {
        EXPECT_EQ(Items(References()), lines);
        EXPECT_EQ(References()->currentIndex(), -1) << "no line is chosen after a rebuild";
        EXPECT_EQ(Window().focusWidget(), Listing());
    }
};

TEST_F(NavigationTest, KeywordThenEachOfItsLines) {
    StartWithFiveLineProgram();

    Choose(Tokens(), "91 : PRINT");
    EXPECT_EQ(Window().CrossReference().SelectedTokenName(), "PRINT");
    ExpectReferencesRebuilt({"10", "30", "40", "50"});

    // Line index in the listing, and where PRINT stands on it.
    const struct {
        const char* line;
        int index;
        std::size_t column;
    } lines[] = {{"10", 0, 3}, {"30", 2, 16}, {"40", 3, 15}, {"50", 4, 3}};
    for (const auto& l : lines) {
        Choose(References(), l.line);
        EXPECT_EQ(SelectionStart(),
                  static_cast<int>(LineStart(FiveLineProgramListing, l.index) + l.column))
            << l.line;
        EXPECT_EQ(Selected(), "PRINT") << l.line;
        EXPECT_EQ(Window().focusWidget(), Listing());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }

    // A function keyword: its name is found on its line.
    Choose(Tokens(), "01 : LEFT$");
    ExpectReferencesRebuilt({"40"});
    Choose(References(), "40");
    EXPECT_EQ(Selected(), "LEFT$");
}

TEST_F(NavigationTest, ChoosingTheSameLineAgainDoesNothingUntilTheListIsRebuilt) {
    StartWithFiveLineProgram();
    Choose(Tokens(), "91 : PRINT");
    Choose(References(), "30");
    const int found = SelectionStart();
    Listing()->SelectRange(0, 0);
    Choose(References(), "30");
    EXPECT_EQ(SelectionStart(), 0) << "the list reports only a change of choice";

    Choose(Tokens(), "89 : GOTO");
    Choose(Tokens(), "91 : PRINT");
    Choose(References(), "30");
    EXPECT_EQ(SelectionStart(), found);
}

TEST_F(NavigationTest, WrapSwitchAndClicksRebuildTheLineList) {
    StartWithFiveLineProgram();
    Choose(Tokens(), "91 : PRINT");
    Choose(References(), "40");

    Get<QCheckBox>("WrapCheckbox")->click();
    ExpectReferencesRebuilt({"10", "30", "40", "50"});
    Choose(References(), "40");
    EXPECT_EQ(Selected(), "PRINT") << "navigation works in the new area";

    QTest::mouseClick(Listing()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    ExpectReferencesRebuilt({"10", "30", "40", "50"});
    References()->setCurrentIndex(2);
    QTest::keyClick(Listing(), Qt::Key_Down);
    ExpectReferencesRebuilt({"10", "30", "40", "50"});
}

TEST_F(NavigationTest, LineNumbersMatchOnlyWholeAtALineStart) {
    Start();
    // "0" comes from a line without a blank: no listing line starts with "0 ".
    WriteFile("L.ASC", "1 PRINT\r\n10 A$=\"END\":END:PRINT\r\n100 PRINT\r\n20PRINT\r\n");
    Open("L.ASC");
    Choose(Tokens(), "91 : PRINT");
    ExpectReferencesRebuilt({"1", "10", "100", "0"});

    Choose(References(), "10");
    EXPECT_EQ(SelectionStart(), 8 + 16) << "the PRINT of line 10, not of line 1 or 100";
    Choose(References(), "0");
    EXPECT_EQ(SelectionStart(), 8 + 16) << "no line found: the selection stays as it was";
    EXPECT_EQ(Window().focusWidget(), Listing());

    // The first occurrence from the line start: the END inside the string.
    Choose(Tokens(), "81 : END");
    Choose(References(), "10");
    EXPECT_EQ(SelectionStart(), 8 + 7);
    EXPECT_EQ(Selected(), "END");
}

TEST_F(NavigationTest, ASecondFileStartsWithEmptyLists) {
    Start();
    WriteFile("X.BAS", FiveLineProgramBytes);
    WriteFile("Y.ASC", "5 PRINT\n");
    Open("X.BAS");
    Choose(Tokens(), "91 : PRINT");
    Choose(References(), "30");
    Open("Y.ASC");
    EXPECT_EQ(Tokens()->currentIndex(), -1);
    EXPECT_EQ(References()->count(), 0);
    EXPECT_EQ(Window().CrossReference().SelectedTokenName(), "PRINT") << "kept, but without effect";

    QTest::mouseClick(Listing()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(References()->count(), 0) << "no keyword chosen, nothing to list";
    Choose(Tokens(), "91 : PRINT");
    ExpectReferencesRebuilt({"5"});
    Choose(References(), "5");
    EXPECT_EQ(SelectionStart(), 2);
}

TEST_F(NavigationTest, SaveAndResizeKeepPositionsExact) {
    StartWithFiveLineProgram();
    Choose(Tokens(), "91 : PRINT");
    Choose(References(), "50");
    const int before = SelectionStart();

    dialogs.saveAnswers << Path("OUT.ASC");
    Get<QPushButton>("SaveButton")->click();
    ASSERT_TRUE(Exists("OUT.ASC"));
    Choose(Tokens(), "89 : GOTO");
    Choose(Tokens(), "91 : PRINT");
    Choose(References(), "50");
    EXPECT_EQ(SelectionStart(), before);

    Window().resize(900, 600);
    Choose(Tokens(), "89 : GOTO");
    Choose(Tokens(), "91 : PRINT");
    Choose(References(), "50");
    EXPECT_EQ(SelectionStart(), before);
    EXPECT_EQ(Selected(), "PRINT");
}

TEST_F(NavigationTest, LongListingKeepsPositionsExactToTheLastLine) {
    Start();
    std::string listing;
    for (int line = 1; line <= 2000; ++line)
        listing += std::to_string(line) + " A$=\"\xA0\xE0\":PRINT A$\r\n";
    WriteFile("LONG.ASC", listing);
    Open("LONG.ASC");
    Choose(Tokens(), "91 : PRINT");
    ASSERT_EQ(References()->count(), 2000);
    Choose(References(), "2000");
    const std::string& text = Window().State().ListingText;
    EXPECT_EQ(SelectionStart(), static_cast<int>(text.rfind("PRINT")));
    EXPECT_EQ(Selected(), "PRINT");
}

}  // namespace
}  // namespace quillon::test
