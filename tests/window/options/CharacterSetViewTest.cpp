// The listing shown in the MSX character sets: what the pane shows, that every
// place the window finds in the bytes lands on the same characters, what Copy
// and Save give, and the choice kept in Quillon.ini.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>

#include "support/ProgramBytes.h"
#include "window/WindowFixture.h"
#include "window/find/FindBar.h"

namespace quillon::test {
namespace {

// A program as a Spanish or a Japanese owner would have typed it: an accented
// string, a little box of graphic characters (stored as 0x01 pairs) with a
// block graphic after it, then a keyword, and a katakana string.
const std::string Program = TokenizedProgram({
    {10, {0x91, ' ', '"', 0x80, 'a', ' ', 'v', 'a', ',', ' ', 0xA4, '"'}},
    {20, {'A',  '$',  0xEF, '"', 0x01, 0x41, 0x01, 0x58, 0x01, 0x57,
          0x01, 0x59, 0xC3, '"', ':',  0x89, ' ',  0x0E, 10,   0}},
    {30, {0x91, ' ', '"', 0xB1, 0xB2, 0xB3, '"'}},
});
const std::string ProgramListing =
    "10 PRINT \"\x80"
    "a va, \xA4\"\n"
    "20 A$=\"\x01\x41\x01\x58\x01\x57\x01\x59\xC3\":GOTO 10\n"
    "30 PRINT \"\xB1\xB2\xB3\"\n";

// The same lines as each set draws them (video codes from the sets' tables:
// 0x80 Ç, 0xA4 ñ, 0x01 ☺ or 月, 0x17-0x19 ─┌┐, 0xC3 a block graphic or テ,
// 0xB1-0xB3 ãĨĩ or アイウ).
const char* const InInternational =
    "10 PRINT \"\u00C7a va, \u00F1\"\n"
    "20 A$=\"\u263A\u250C\u2500\u2510\U0001FB82\":GOTO 10\n"
    "30 PRINT \"\u00E3\u0128\u0129\"\n";
const char* const InJapanese =
    "10 PRINT \"\u2660a va, \u3001\"\n"
    "20 A$=\"\u6708\u250C\u2500\u2510\u30C6\":GOTO 10\n"
    "30 PRINT \"\u30A2\u30A4\u30A6\"\n";

// Where GOTO stands on line 20: in the bytes, and in the pane in each set
// (a pair is two bytes and one character; the block graphic is one byte and
// two UTF-16 units).
const std::size_t GotoByte = ProgramListing.find("GOTO");
const int GotoInInternational =
    static_cast<int>(QString::fromUtf8(InInternational).indexOf("GOTO"));
const int GotoInJapanese = static_cast<int>(QString::fromUtf8(InJapanese).indexOf("GOTO"));

class CharacterSetViewTest : public WindowTest {
  protected:
    MainWindow& StartWithProgram() {
        MainWindow& window = Start();
        WriteFile("SHOW.BAS", Program);
        Open("SHOW.BAS");
        EXPECT_EQ(window.State().ListingText, ProgramListing) << "the bytes stay bytes";
        return window;
    }
    // The item of the listing's "Character set" menu for description.
    QAction* SetItem(const char* description) {
        std::unique_ptr<QMenu> menu(Listing()->ContextMenu(QPoint(5, 5)));
        for (QAction* action : menu->actions()) {
            if (action->text().remove(u'&') != "Character set" || action->menu() == nullptr)
                continue;
            for (QAction* item : action->menu()->actions())
                if (item->text().remove(u'&') == QLatin1String(description)) return item;
        }
        ADD_FAILURE() << "no item " << description << " under Character set";
        return nullptr;
    }
    void ChooseSet(const char* description) {
        if (QAction* item = SetItem(description)) item->trigger();
    }
    QString Selected() { return Listing()->textCursor().selectedText(); }
    QString Copied() {
        QGuiApplication::clipboard()->clear();
        Listing()->copy();
        return QGuiApplication::clipboard()->text();
    }
};

TEST_F(CharacterSetViewTest, ThePaneShowsTheCharactersOfTheChosenSet) {
    StartWithProgram();
    EXPECT_EQ(Listing()->ShownText(), InInternational) << "International at first";
    ChooseSet("Japanese");
    EXPECT_EQ(Listing()->ShownText(), InJapanese);
    EXPECT_TRUE(SetItem("Japanese")->isChecked());
    EXPECT_FALSE(SetItem("International")->isChecked());
    ChooseSet("International");
    EXPECT_EQ(Listing()->ShownText(), InInternational);
}

TEST_F(CharacterSetViewTest, EveryOfferedSetIsInTheMenuAndShowsEveryByte) {
    StartWithProgram();
    for (const CharacterSetInfo& info : CharacterSets()) {
        const std::string description(info.description);
        ChooseSet(description.c_str());
        EXPECT_EQ(Listing()->ShownText(), ListingAsUtf8(ProgramListing, info.set)) << description;
        // Each byte's place in the pane leads back to the character's first byte.
        for (std::size_t byte = 0; byte <= ProgramListing.size(); ++byte) {
            const std::size_t back = Listing()->BytePosition(Listing()->ShownPosition(byte));
            const bool secondOfPair = byte > 0 && ProgramListing[byte - 1] == '\x01' &&
                                      ProgramListing[byte] >= 0x41 && ProgramListing[byte] <= 0x5F;
            EXPECT_EQ(back, secondOfPair ? byte - 1 : byte) << description << " byte " << byte;
        }
    }
}

TEST_F(CharacterSetViewTest, KeywordAfterGraphicsIsSelectedExactly) {
    // Line 20 starts at 20; "20 A$=\"" is 7 long, then the pairs and the
    // block graphic (9 bytes, 5 UTF-16 units or, in Japanese, 5 characters),
    // then "\":".
    ASSERT_EQ(GotoByte, 20u + 7u + 9u + 2u);
    ASSERT_EQ(GotoInInternational, 20 + 7 + 6 + 2);
    ASSERT_EQ(GotoInJapanese, 20 + 7 + 5 + 2);
    StartWithProgram();
    Choose(Get<QComboBox>("TokenCombo"), "89 : GOTO");
    Choose(Get<QComboBox>("ReferenceCombo"), "20");
    EXPECT_EQ(Selected(), "GOTO");
    EXPECT_EQ(Listing()->textCursor().selectionStart(), GotoInInternational);
    EXPECT_EQ(Listing()->SelectionStartByte(), GotoByte);

    // Another set keeps the selection on the same bytes.
    ChooseSet("Japanese");
    EXPECT_EQ(Selected(), "GOTO");
    EXPECT_EQ(Listing()->textCursor().selectionStart(), GotoInJapanese);
    Choose(Get<QComboBox>("ReferenceCombo"), "20");
    EXPECT_EQ(Selected(), "GOTO");

    // The caret the user places is read back as the byte it stands on.
    QTextCursor caret(Listing()->document());
    caret.setPosition(GotoInJapanese - 1);  // on the ':'
    Listing()->setTextCursor(caret);
    EXPECT_EQ(Listing()->CaretByte(), GotoByte - 1);
}

TEST_F(CharacterSetViewTest, FindAndGoToLineLandOnTheSameCharacters) {
    MainWindow& window = StartWithProgram();
    window.Finder().OpenFindBar();
    auto* field = window.Finder().Bar()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    auto* notice = window.Finder().Bar()->findChild<QLabel*>("FindNotice");
    ASSERT_NE(notice, nullptr);
    // What is typed is found as the pane shows it, in the set chosen then:
    // its first place in the shown text.
    const struct {
        const char* set;
        const char* shown;
        const char* typed;
        bool found;
    } cases[] = {
        {"International", InInternational, ":GOTO", true},
        {"International", InInternational, "\u00F1\"", true},
        {"International", InInternational, "\u263A\u250C", true},
        {"International", InInternational, "\u2510\U0001FB82\":", true},
        {"International", InInternational, "\u30A2", false},
        {"Japanese", InJapanese, "\u30A2\u30A4", true},
        {"Japanese", InJapanese, "\u6708\u250C", true},
        {"Japanese", InJapanese, "\u263A", false},
        {"Japanese", InJapanese, ":GOTO", true},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        ChooseSet(c.set);
        field->clear();
        Listing()->moveCursor(QTextCursor::Start);
        field->setText(typed);
        if (!c.found) {
            EXPECT_EQ(notice->text(), "not found") << c.set << " " << c.typed;
            continue;
        }
        EXPECT_EQ(Selected(), typed) << c.set << " " << c.typed;
        EXPECT_EQ(Listing()->textCursor().selectionStart(),
                  QString::fromUtf8(c.shown).indexOf(typed))
            << c.set << " " << c.typed;
    }

    ChooseSet("International");
    dialogs.lineAnswers << 30;
    window.GotoLines().GotoLine();
    EXPECT_EQ(Selected(), "30 PRINT \"\u00E3\u0128\u0129\"");
}

TEST_F(CharacterSetViewTest, CopyGivesTheCharactersAndSaveTheBytes) {
    StartWithProgram();
    // From the quote before the graphics to the one after: the pairs are one
    // character each, the prefix byte never reaches the clipboard.
    const std::size_t quote = ProgramListing.find("\"\x01");
    Listing()->SelectBytes(quote, 11);
    EXPECT_EQ(Copied(), "\"\u263A\u250C\u2500\u2510\U0001FB82\"");
    // A range of bytes that ends inside a pair takes its whole character.
    Listing()->SelectBytes(quote + 1, 1);
    EXPECT_EQ(Copied(), "\u263A");
    ChooseSet("Japanese");
    Listing()->SelectBytes(ProgramListing.find("\xB1"), 3);
    EXPECT_EQ(Copied(), "\u30A2\u30A4\u30A6");
    Listing()->selectAll();
    EXPECT_EQ(Copied().toStdString(), InJapanese);

    dialogs.saveAnswers << Path("SHOW.ASC");
    Get<QPushButton>("SaveButton")->click();
    EXPECT_EQ(ReadFile("SHOW.ASC"),
              "10 PRINT \"\x80"
              "a va, \xA4\"\r\n"
              "20 A$=\"\x01\x41\x01\x58\x01\x57\x01\x59\xC3\":GOTO 10\r\n"
              "30 PRINT \"\xB1\xB2\xB3\"\r\n");
}

TEST_F(CharacterSetViewTest, TheChoiceIsKeptInQuillonIniOnlyWhenNotTheDefault) {
    MainWindow& first = StartWithProgram();
    ChooseSet("Japanese");
    EXPECT_EQ(first.Prefs().Charset, CharacterSet::Japanese);
    first.SavePrefs();
    const std::string written = ReadFile(PrefsFileName);
    EXPECT_NE(written.find("\r\nCharset=jp\r\n"), std::string::npos) << written;

    MainWindow& second = StartWithProgram();
    EXPECT_EQ(second.Prefs().Charset, CharacterSet::Japanese);
    EXPECT_EQ(Listing()->ShownText(), InJapanese);
    EXPECT_TRUE(SetItem("Japanese")->isChecked());
    ChooseSet("International");
    second.SavePrefs();
    EXPECT_EQ(ReadFile(PrefsFileName).find("Charset"), std::string::npos);
}

}  // namespace
}  // namespace quillon::test
