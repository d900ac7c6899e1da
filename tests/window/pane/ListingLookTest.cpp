// How the listing reads: colours, the place kept over the wrap switch, and
// the colour switch remembered.
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <functional>
#include <vector>

#include "support/FiveLineProgram.h"
#include "support/ImageFiles.h"
#include "support/ProgramBytes.h"
#include "support/TextContrast.h"
#include "window/WindowFixture.h"
#include "window/pane/MsxFont.h"

namespace quillon::test {
namespace {

// The spans of a block's colours, as "start+length:kind" with the kind
// looked up among the listing's formats; "?" for a format that is none of them.
QStringList Colours(const QTextBlock& block, const std::array<QTextCharFormat, 5>& formats) {
    QStringList spans;
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        int kind = -1;
        for (std::size_t k = 0; k < formats.size(); ++k)
            if (range.format == formats[k]) kind = static_cast<int>(k);
        const QString text = block.text().mid(range.start, range.length);
        spans << QStringLiteral("%1:%2")
                     .arg(QString(QLatin1String("nkscd?"))[kind < 0 ? 5 : kind])
                     .arg(text);
    }
    return spans;
}

// Lines of a listing long enough to scroll and, at width, to wrap.
std::string LongListing(int lines, int width) {
    std::string listing;
    for (int i = 1; i <= lines; ++i) {
        std::string line = std::to_string(i * 10) + " PRINT \"";
        while (line.size() < static_cast<std::size_t>(width)) line += "ABCDEFGHIJ ";
        listing += line + "\"\n";
    }
    return listing;
}

// A program whose lines wrap, numbered with one to five digits and one line
// without a number, written as real programs are (long stretches without a
// blank, so that a later row can start with a number), with characters in
// its strings that the character sets draw differently.
std::string ProgramOfManyNumberWidths() {
    std::vector<int> numbers;
    for (int n = 1; n < 10; ++n) numbers.push_back(n);
    for (int n = 10; n < 100; n += 10) numbers.push_back(n);
    for (int n = 100; n < 1000; n += 10) numbers.push_back(n);
    for (int n = 1000; n < 10000; n += 100) numbers.push_back(n);
    for (int n = 10000; n < 65530; n += 1000) numbers.push_back(n);
    const std::string body = "GOSUB 210:FORK1=0TO4:P(16)=K1:GOSUB430:P(17)=0:GOSUB450:NEXTK1:";
    const std::string graphics = "PRINT\"\xC9\xCD\xBB\x85\xE0\xFD\x9F\":";
    std::string listing;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        std::string line = std::to_string(numbers[i]) + " ";
        for (std::size_t k = 0; k <= i % 4; ++k) line += (i + k) % 3 == 0 ? graphics + body : body;
        listing += line + "RETURN\n";
        if (i == 3) listing += "REM " + std::string(250, 'X') + "\n";
    }
    return listing;
}

class ListingLookTest : public WindowTest {
  protected:
    // Lets the window lay out and paint what is shown, as the event loop does.
    // On a real display nothing is painted before the window is exposed.
    void Shown() {
        Window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
        QApplication::processEvents();
        Listing()->viewport()->repaint();
        QApplication::processEvents();
    }
    std::array<QTextCharFormat, 5> Formats() {
        return ListingFormats(Listing()->palette(), Listing()->font());
    }
    QAction* MenuAction(const QString& text) {
        QMenu* menu = Listing()->ContextMenu(QPoint(1, 1));
        QAction* found = nullptr;
        for (QAction* action : menu->actions())
            if (action->text().remove(u'&') == text) found = action;
        delete menu;
        return found;
    }
};

TEST_F(ListingLookTest, EachKindOfTextHasItsColourInBothFormsOfAProgram) {
    Start();
    WriteFile("X.BAS", FiveLineProgramBytes);
    WriteFile("X.ASC", FiveLineProgramListing);
    const std::vector<QStringList> expected = {
        {"n:10", "k:PRINT", "s:\"HI\"", "c:'ok"},
        {"n:20", "d:&HFF", "d:1.5", "k:GOTO", "d:10"},
        {"n:30", "k:DATA", "s:\"A:B\"", "k:PRINT", "d:42"},
        {"n:40", "k:IF", "d:1", "k:THEN", "k:PRINT", "d:12345", "k:ELSE", "k:LEFT$", "d:0",
         "c:REM x"},
        {"n:50", "k:PRINT"},
    };
    for (const char* name : {"X.BAS", "X.ASC"}) {
        Open(QLatin1String(name));
        Shown();
        const auto formats = Formats();
        for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
            const QTextBlock block = Listing()->document()->findBlockByNumber(i);
            EXPECT_EQ(Colours(block, formats), expected[static_cast<std::size_t>(i)])
                << name << " line " << i;
        }
    }
}

TEST_F(ListingLookTest, ColoursFallOnTheCharactersAsTheSetDrawsThem) {
    // A graphic pair is two bytes and one character, a block graphic one byte
    // and two UTF-16 units: the colours found in the bytes still cover whole
    // words, in every set.
    WriteFile("G.BAS",
              TokenizedProgram({{10, {0x91, '"', 0x01, 0x41, 0x01, 0x58, 0xC3, '"', ':', 0x81}}}));
    Start();
    Open("G.BAS");
    Shown();
    EXPECT_EQ(Colours(Listing()->document()->firstBlock(), Formats()),
              QStringList({"n:10", "k:PRINT", "s:\"\u263A\u250C\U0001FB82\"", "k:END"}));
    Window().Options().ChooseCharacterSet(CharacterSet::Japanese);
    Shown();
    EXPECT_EQ(Colours(Listing()->document()->firstBlock(), Formats()),
              QStringList({"n:10", "k:PRINT", "s:\"\u6708\u250C\u30C6\"", "k:END"}));
}

TEST_F(ListingLookTest, TheColoursReadOnLightAndDarkBackgrounds) {
    const struct {
        const char* theme;
        QColor base, text;
    } themes[] = {
        {"light", QColor(255, 255, 255), QColor(0, 0, 0)},
        {"dark", QColor(30, 30, 34), QColor(230, 230, 230)},
        {"grey", QColor(200, 200, 200), QColor(20, 20, 20)},
    };
    for (const auto& theme : themes) {
        QPalette palette;
        palette.setColor(QPalette::Base, theme.base);
        palette.setColor(QPalette::Text, theme.text);
        const auto formats = ListingFormats(palette, QFont());
        QList<QColor> colours;
        for (const QTextCharFormat& format : formats) {
            const QColor colour = format.foreground().color();
            EXPECT_GE(std::abs(colour.lightness() - theme.base.lightness()), 60)
                << theme.theme << " " << colour.name().toStdString();
            EXPECT_FALSE(colours.contains(colour)) << theme.theme << ": each kind its own colour";
            EXPECT_NE(colour, theme.text) << theme.theme;
            colours << colour;
        }
    }
}

TEST_F(ListingLookTest, EveryColourReadsOnTheBackgroundOfEveryScheme) {
    // Light and dark desktop schemes, a mid-grey dark one among them.
    const struct {
        const char* scheme;
        QColor base, text;
    } schemes[] = {
        {"white", QColor(255, 255, 255), QColor(0, 0, 0)},
        {"light grey", QColor(200, 200, 200), QColor(20, 20, 20)},
        {"dark", QColor(30, 30, 34), QColor(230, 230, 230)},
        {"Adwaita dark", QColor(0x24, 0x24, 0x24), QColor(255, 255, 255)},
        {"mid-grey dark", QColor(0x3d, 0x3d, 0x3d), QColor(0xef, 0xf0, 0xf1)},
        {"Breeze dark", QColor(0x23, 0x26, 0x29), QColor(0xef, 0xf0, 0xf1)},
        {"Solarized light", QColor(0xfd, 0xf6, 0xe3), QColor(0x65, 0x7b, 0x83)},
    };
    for (const auto& scheme : schemes) {
        SCOPED_TRACE(scheme.scheme);
        QPalette palette;
        palette.setColor(QPalette::Base, scheme.base);
        palette.setColor(QPalette::Text, scheme.text);
        QList<QColor> colours;
        for (const QTextCharFormat& format : ListingFormats(palette, QFont())) {
            const QColor colour = format.foreground().color();
            EXPECT_GE(TextContrast(colour, scheme.base), 4.5) << colour.name().toStdString();
            EXPECT_FALSE(colours.contains(colour)) << "each kind its own colour";
            colours << colour;
        }
    }
}

TEST_F(ListingLookTest, OnlyTheLinesShownAreColoured) {
    Start();
    WriteFile("LONG.ASC", LongListing(3000, 20));
    Open("LONG.ASC");
    Shown();
    QTextDocument* document = Listing()->document();
    EXPECT_TRUE(Listing()->IsColoured(document->firstBlock()));
    EXPECT_FALSE(Listing()->IsColoured(document->findBlockByNumber(1500)));
    EXPECT_FALSE(Listing()->IsColoured(document->lastBlock().previous()));

    QScrollBar* bar = Listing()->verticalScrollBar();
    bar->setValue(bar->maximum());
    Shown();
    const QTextBlock last = document->lastBlock().previous();  // the last line, before the LF's
    EXPECT_TRUE(Listing()->IsColoured(last));
    EXPECT_EQ(Colours(last, Formats()).value(0), "n:30000");
    EXPECT_FALSE(Listing()->IsColoured(document->findBlockByNumber(1500)));
}

TEST_F(ListingLookTest, ColoursSwitchInTheContextMenuAndAreRememberedOnlyWhenOff) {
    StartWithFiveLineProgram();
    Shown();
    QAction* colours = MenuAction(QStringLiteral("Colours"));
    ASSERT_NE(colours, nullptr);
    EXPECT_TRUE(colours->isChecked()) << "on by default";
    const QTextBlock first = Listing()->document()->firstBlock();
    EXPECT_FALSE(first.layout()->formats().isEmpty());

    colours->trigger();
    Shown();
    EXPECT_FALSE(colours->isChecked());
    EXPECT_EQ(Window().Prefs().Colours, 0);
    EXPECT_TRUE(Listing()->document()->firstBlock().layout()->formats().isEmpty());
    EXPECT_EQ(Listing()->ShownText(), FiveLineProgramListing) << "the text stays as it was";

    // Off survives the wrap switch and a restart.
    Get<QCheckBox>("WrapCheckbox")->click();
    Shown();
    EXPECT_TRUE(Listing()->document()->firstBlock().layout()->formats().isEmpty());
    Window().SavePrefs();
    EXPECT_NE(ReadFile("Quillon.ini").find("Colours=0"), std::string::npos);
    Stop();
    Start();
    EXPECT_FALSE(MenuAction(QStringLiteral("Colours"))->isChecked());
    Open("X.BAS");
    Shown();
    EXPECT_TRUE(Listing()->document()->firstBlock().layout()->formats().isEmpty());

    // Back on: written as the six lines alone.
    MenuAction(QStringLiteral("Colours"))->trigger();
    Shown();
    EXPECT_FALSE(Listing()->document()->firstBlock().layout()->formats().isEmpty());
    Window().SavePrefs();
    EXPECT_EQ(ReadFile("Quillon.ini").find("Colours"), std::string::npos);
}

// The listing's menu reads ASCII listings as MSX-BASIC does, or by the
// scanner's rules, and the choice is kept as AsciiScan=msx only while on: the
// keyword lists, the places they select and the colours follow it.
TEST_F(ListingLookTest, ListingsAreReadAsMsxBasicDoesWhenTheMenuSaysSo) {
    const QString item = QStringLiteral("Read listings as MSX-BASIC does");
    const std::string listing =
        "  10 PRINT \"x\":goto 20\r\n20 if a then 10\r\n10 cls:print\r\n  30 end\r\n";
    WriteFile("L.ASC", listing);
    Start();
    Open("L.ASC");
    Shown();
    QAction* msx = MenuAction(item);
    ASSERT_NE(msx, nullptr);
    EXPECT_EQ(msx->text(), QStringLiteral("Read listings as &MSX-BASIC does"));
    EXPECT_TRUE(msx->isCheckable());
    EXPECT_FALSE(msx->isChecked()) << "the scanner by default";
    // The scanner: the indented line under line 0, lower case not found.
    EXPECT_EQ(Items(Tokens()), QStringList({"91 : PRINT"}));
    Choose(Tokens(), QStringLiteral("91 : PRINT"));
    EXPECT_EQ(Items(References()), QStringList({"0"}));
    Window().SavePrefs();
    const std::string scannerPrefs = ReadFile("Quillon.ini");
    EXPECT_EQ(scannerPrefs.find("AsciiScan"), std::string::npos);

    // As MSX-BASIC reads it: the lists of its tokenized form.
    msx->trigger();
    Shown();
    EXPECT_TRUE(Window().Prefs().MsxReading);
    EXPECT_TRUE(MenuAction(item)->isChecked());
    const QStringList msxTokens = {"81 : END", "8B : IF", "91 : PRINT", "9F : CLS", "DA : THEN"};
    EXPECT_EQ(Items(Tokens()), msxTokens);
    EXPECT_EQ(Listing()->ShownText(),
              "  10 PRINT \"x\":goto 20\n20 if a then 10\n10 cls:print\n  30 end\n")
        << "the listing stays as it is";
    Choose(Tokens(), QStringLiteral("91 : PRINT"));
    EXPECT_EQ(Items(References()), QStringList({"10"}));
    Choose(References(), QStringLiteral("10"));
    // The line MSX-BASIC keeps as 10 is the later one.
    EXPECT_EQ(Listing()->textCursor().selectedText(), QStringLiteral("print"));
    EXPECT_EQ(Listing()->textCursor().block().blockNumber(), 2);
    Choose(Tokens(), QStringLiteral("8B : IF"));
    Choose(References(), QStringLiteral("20"));
    EXPECT_EQ(Listing()->textCursor().selectedText(), QStringLiteral("if"));
    EXPECT_EQ(Colours(Listing()->document()->findBlockByNumber(0), Formats()),
              QStringList({"n:10", "k:PRINT", "s:\"x\"", "k:goto", "d:20"}));
    EXPECT_EQ(Colours(Listing()->document()->findBlockByNumber(2), Formats()),
              QStringList({"n:10", "k:cls", "k:print"}));
    // Go to Line, and the jumps that go through it, reach the lines
    // MSX-BASIC keeps: the later line 10, which replaced the indented one.
    dialogs.lineAnswers = {10};
    MenuAction(QStringLiteral("Go to Line..."))->trigger();
    EXPECT_EQ(Listing()->textCursor().block().blockNumber(), 2);
    EXPECT_EQ(Listing()->textCursor().selectedText(), QStringLiteral("10 cls:print"));
    dialogs.lineAnswers = {30};
    MenuAction(QStringLiteral("Go to Line..."))->trigger();
    EXPECT_EQ(Listing()->textCursor().selectedText(), QStringLiteral("  30 end"));

    // Kept as one more line of the file, and read back at the next start.
    Window().SavePrefs();
    EXPECT_EQ(ReadFile("Quillon.ini"), scannerPrefs + "AsciiScan=msx\r\n");
    Stop();
    Start();
    EXPECT_TRUE(MenuAction(item)->isChecked());
    Open("L.ASC");
    Shown();
    EXPECT_EQ(Items(Tokens()), msxTokens);

    // Off again: the scanner's lists, and the file as it was, byte for byte.
    MenuAction(item)->trigger();
    Shown();
    EXPECT_FALSE(Window().Prefs().MsxReading);
    EXPECT_EQ(Items(Tokens()), QStringList({"91 : PRINT"}));
    EXPECT_EQ(Colours(Listing()->document()->findBlockByNumber(2), Formats()),
              QStringList({"n:10"}));
    Window().SavePrefs();
    EXPECT_EQ(ReadFile("Quillon.ini"), scannerPrefs);
}

TEST_F(ListingLookTest, MessagesInThePaneAreNeverColoured) {
    // Each message names things with keywords in them: GOTO, PRINT, TO.
    WriteFile("X.BAS", FiveLineProgramBytes);
    WriteFile("GOTO.DSK", MakeDisk("goto.dsk", 360, {}));
    WriteFile("PRINT.zip", Zip({{"GAME.BAS", FiveLineProgramBytes}}));
    Start();
    const struct {
        const char* what;
        QString open;
        std::string shown;
    } cases[] = {
        {"a file that does not open", "INPUT.BAS", "Error opening Input file!\n"},
        {"an image that holds no files", "GOTO.DSK", "GOTO.DSK holds no files\n"},
        {"a member that is not there", "PRINT.zip::TO.BAS",
         "PRINT.zip::TO.BAS: no member named TO.BAS\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open("X.BAS");
        Shown();
        ASSERT_FALSE(Listing()->document()->firstBlock().layout()->formats().isEmpty());
        Window().Opener().OpenFile(Path(c.open));
        Shown();
        ASSERT_EQ(Listing()->ShownText(), c.shown);
        EXPECT_EQ(Colours(Listing()->document()->firstBlock(), Formats()).join(' ').toStdString(),
                  "");
    }
    Open("X.BAS");
    Shown();
    EXPECT_EQ(Colours(Listing()->document()->firstBlock(), Formats()).value(1), "k:PRINT")
        << "a program is coloured again";
}

TEST_F(ListingLookTest, WordWrapKeepsTheLineAtTheTopAndTheSelection) {
    const std::string listing = LongListing(400, 200);
    Start();
    WriteFile("LONG.ASC", listing);
    Open("LONG.ASC");
    Shown();
    auto* wrap = Get<QCheckBox>("WrapCheckbox");
    const struct {
        int topLine;  // index of the listing line scrolled to the top
        int selectionLine;
    } cases[] = {{0, 0}, {150, 152}, {399, 398}, {37, 300}};
    for (const auto& c : cases) {
        const QTextBlock top = Listing()->document()->findBlockByNumber(c.topLine);
        const QTextBlock selected = Listing()->document()->findBlockByNumber(c.selectionLine);
        // The blocks go with the widget that the switch replaces.
        const int anchor = selected.position() + 3;
        const int position = selected.position() + 8;
        const int topStart = top.position();
        QTextCursor cursor(selected);
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        Listing()->setTextCursor(cursor);
        Listing()->verticalScrollBar()->setValue(top.firstLineNumber());
        Shown();
        // The last lines cannot all be scrolled to the top: whatever is at the top.
        const std::size_t expectedTop = Listing()->TopLineByte();
        ASSERT_EQ(expectedTop == static_cast<std::size_t>(topStart), c.topLine != 399) << c.topLine;
        for (int turn = 0; turn < 2; ++turn) {
            wrap->click();
            Shown();
            if (c.topLine != 399) {
                EXPECT_EQ(Listing()->TopLineByte(), expectedTop) << c.topLine << " turn " << turn;
            }
            EXPECT_EQ(Listing()->textCursor().anchor(), anchor) << c.topLine;
            EXPECT_EQ(Listing()->textCursor().position(), position) << c.topLine;
            EXPECT_EQ(Listing()->lineWrapMode() != QPlainTextEdit::NoWrap,
                      Window().Prefs().Wrap != 0);
        }
    }
}

TEST_F(ListingLookTest, EveryWrappedLineHangsUnderItsTextWhateverIsDone) {
    // What the user does to a wrapped listing between two looks at it, each
    // left to the event loop as the window is.
    WriteFile("Quillon.ini",
              "Window_X=10\r\nWindow_Y=10\r\nWindow_W=640\r\n"
              "Window_H=420\r\nWordWrap=1\r\n");
    WriteFile("MANY.ASC", ProgramOfManyNumberWidths());
    MainWindow& window = StartActive();
    QScrollBar* bar = nullptr;
    const auto scrollTo = [&](double part) {
        bar = Listing()->verticalScrollBar();
        bar->setValue(static_cast<int>(bar->maximum() * part));
    };
    struct Step {
        const char* what;
        std::function<void()> action;
    };
    const std::vector<Step> steps = {
        {"opened", [this] { Open("MANY.ASC"); }},
        {"zoomed in", [this] { QTest::keyClick(Listing(), Qt::Key_Plus, Qt::ControlModifier); }},
        {"zoomed in again",
         [this] { QTest::keyClick(Listing(), Qt::Key_Plus, Qt::ControlModifier); }},
        {"scrolled half way", [&] { scrollTo(0.5); }},
        {"zoomed out", [this] { QTest::keyClick(Listing(), Qt::Key_Minus, Qt::ControlModifier); }},
        {"a wider window", [&] { window.resize(900, 500); }},
        {"scrolled to the end", [&] { scrollTo(1.0); }},
        {"a narrower window", [&] { window.resize(600, 420); }},
        {"Japanese characters",
         [&] { window.Options().ChooseCharacterSet(CharacterSet::Japanese); }},
        {"a page up", [this] { QTest::keyClick(Listing(), Qt::Key_PageUp); }},
        {"scrolled to the top", [&] { scrollTo(0.0); }},
        {"International characters",
         [&] { window.Options().ChooseCharacterSet(CharacterSet::International); }},
        {"reloaded", [this] { QTest::keyClick(Listing(), Qt::Key_F5); }},
        {"zoom reset", [this] { QTest::keyClick(Listing(), Qt::Key_0, Qt::ControlModifier); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.action();
        for (int turn = 0; turn < 3; ++turn) QTest::qWait(10);
        QTextDocument* document = Listing()->document();
        const qreal margin = document->documentMargin();
        const QFontMetricsF metrics(Listing()->font());
        int wrapped = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            if (layout->lineCount() == 0) continue;  // never laid out: no rows to look at
            EXPECT_EQ(block.lineCount(), layout->lineCount()) << "the scroll bar counts its rows";
            EXPECT_NEAR(layout->lineAt(0).x(), margin, 0.01) << block.blockNumber();
            const QString text = block.text();
            qsizetype digits = 0;
            while (digits < text.size() && text[digits].isDigit()) ++digits;
            const qreal indent =
                metrics.horizontalAdvance(digits > 0 ? text.left(digits + 1) : QString("  "));
            for (int row = 1; row < layout->lineCount(); ++row)
                EXPECT_NEAR(layout->lineAt(row).x(), margin + indent, 0.01)
                    << text.left(digits).toStdString() << " row " << row;
            wrapped += layout->lineCount() > 1 ? 1 : 0;
        }
        EXPECT_GT(wrapped, 3);
        // The lines in view are laid out, the top one first.
        const QTextBlock top = document->findBlockByNumber(Listing()->TopLine());
        EXPECT_GT(top.layout()->lineCount(), 0);
        EXPECT_GT(top.next().layout()->lineCount(), 0);
    }
}

TEST_F(ListingLookTest, AWrappedLineGoesOnIndentedByItsLineNumber) {
    // A long line with a number, a long one without, a short one, a long one.
    const std::string listing = LongListing(1, 300) + "REM " + std::string(300, 'X') + "\n" +
                                "12345 END\n" +
                                LongListing(2, 300).substr(LongListing(1, 300).size()) +
                                LongListing(200, 20).substr(LongListing(2, 20).size());
    MainWindow& window = StartActive();
    WriteFile("W.ASC", listing);
    Open("W.ASC");
    window.resize(600, 400);
    const struct {
        int block;
        QString indent;  // as wide as the blank before every later row
    } lines[] = {{0, "10 "}, {1, "  "}, {2, ""}, {3, "20 "}};
    struct Step {
        const char* what;
        std::function<void()> action;
        bool wrapped;
    };
    const std::vector<Step> steps = {
        {"as opened, not wrapped", [] {}, false},
        {"word wrap on", [this] { Get<QCheckBox>("WrapCheckbox")->click(); }, true},
        {"a wider window", [&] { window.resize(800, 450); }, true},
        {"zoomed in", [this] { QTest::keyClick(Listing(), Qt::Key_Plus, Qt::ControlModifier); },
         true},
        {"colours off", [this] { MenuAction(QStringLiteral("Colours"))->trigger(); }, true},
        {"scrolled to the end and back",
         [this] {
             QScrollBar* bar = Listing()->verticalScrollBar();
             bar->setValue(bar->maximum());
             Shown();
             bar->setValue(0);
         },
         true},
        {"colours on", [this] { MenuAction(QStringLiteral("Colours"))->trigger(); }, true},
        {"reloaded", [this] { QTest::keyClick(Listing(), Qt::Key_F5); }, true},
        {"word wrap off", [this] { Get<QCheckBox>("WrapCheckbox")->click(); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.action();
        Shown();
        const qreal margin = Listing()->document()->documentMargin();
        const QFontMetricsF metrics(Listing()->font());
        for (const auto& line : lines) {
            const QTextBlock block = Listing()->document()->findBlockByNumber(line.block);
            const QTextLayout* layout = block.layout();
            if (step.wrapped && !line.indent.isEmpty()) {
                ASSERT_GE(layout->lineCount(), 3) << line.block;
            } else {
                ASSERT_EQ(layout->lineCount(), 1) << line.block;
            }
            EXPECT_EQ(block.lineCount(), layout->lineCount()) << "the scroll bar counts its rows";
            EXPECT_DOUBLE_EQ(layout->lineAt(0).x(), margin) << line.block;
            int characters = 0;
            for (int row = 0; row < layout->lineCount(); ++row)
                characters += layout->lineAt(row).textLength();
            for (int row = 1; row < layout->lineCount(); ++row)
                EXPECT_NEAR(layout->lineAt(row).x(),
                            margin + metrics.horizontalAdvance(line.indent), 0.01)
                    << line.block << " row " << row;
            EXPECT_EQ(characters, block.length() - 1) << "every character on a row, once";
        }
    }

    // A click on the second row of line 10 puts the caret there, in line 10.
    Get<QCheckBox>("WrapCheckbox")->click();
    Shown();
    const QTextBlock first = Listing()->document()->firstBlock();
    const int secondRow = first.layout()->lineAt(1).textStart();
    QTextCursor there(first);
    there.setPosition(first.position() + secondRow);
    const QRect rowStart = Listing()->cursorRect(there);
    ASSERT_GT(rowStart.left(), QFontMetrics(Listing()->font()).horizontalAdvance("10"));
    const QPoint inSecondRow(rowStart.left() + 1, rowStart.center().y());
    QTest::mouseClick(Listing()->viewport(), Qt::LeftButton, Qt::NoModifier, inSecondRow);
    EXPECT_EQ(Listing()->textCursor().block().blockNumber(), 0);
    EXPECT_EQ(Listing()->textCursor().positionInBlock(), secondRow);
}

// Real MSX code has few blanks: a long line is broken where its row is full,
// at the last character that fits, as the MSX screen breaks it, not after
// its line number, and its later rows still hang under its text.
TEST_F(ListingLookTest, AWrappedLineFillsEveryRowToTheRightEdge) {
    std::string statements;
    while (statements.size() < 2000) statements += "DEFUSR=&H3B:A=USR(0):VPOKE6688,64:";
    const std::string listing = "20 " + statements + "\n" + statements + "\n";
    WriteFile("Quillon.ini",
              "Window_X=10\r\nWindow_Y=10\r\nWindow_W=600\r\n"
              "Window_H=400\r\nWordWrap=1\r\n");
    WriteFile("GAME.ASC", listing);
    MainWindow& window = StartActive();
    Open("GAME.ASC");
    const struct {
        const char* name;
        FontChoice font;
        int smallest, largest;  // the zoom's range in that font
    } fonts[] = {
        {"System", FontChoice::System, ViewOptions::MinZoom, ViewOptions::MaxZoom},
        {"MSX", FontChoice::Msx, MinMsxScale, MaxMsxScale},
    };
    for (const auto& font : fonts) {
        window.Options().ChooseFont(font.font);
        const bool msx = font.font == FontChoice::Msx;
        window.Options().ZoomListing(font.smallest -
                                     (msx ? window.Prefs().MsxScale : window.Prefs().Zoom));
        for (int zoom = font.smallest; zoom <= font.largest; ++zoom) {
            if (zoom > font.smallest) window.Options().ZoomListing(1);
            Shown();
            SCOPED_TRACE(std::string(font.name) + " font, zoom " + std::to_string(zoom));
            QTextDocument* document = Listing()->document();
            const qreal margin = document->documentMargin();
            const QFontMetricsF metrics(Listing()->font());
            for (int number = 0; number < 2; ++number) {
                const QTextBlock block = document->findBlockByNumber(number);
                // Laid out as for any look at it, also when it is out of view.
                document->documentLayout()->blockBoundingRect(block);
                const QTextLayout* layout = block.layout();
                ASSERT_GE(layout->lineCount(), 2) << number;
                const QTextLine first = layout->lineAt(0);
                const qreal indent = number == 0 ? first.cursorToX(3) - first.x()
                                                 : metrics.horizontalAdvance(QStringLiteral("  "));
                for (int row = 0; row + 1 < layout->lineCount(); ++row) {
                    const QTextLine line = layout->lineAt(row);
                    const QTextLine next = layout->lineAt(row + 1);
                    EXPECT_NEAR(next.x(), margin + indent, 0.01) << number << " row " << row + 1;
                    // The row holds what fits, and the next row's first
                    // character would not have fitted.
                    const qreal nextCharacter =
                        next.cursorToX(next.textStart() + 1) - next.cursorToX(next.textStart());
                    EXPECT_LE(line.naturalTextWidth(), line.width() + 0.01)
                        << number << " row " << row;
                    EXPECT_GT(line.naturalTextWidth() + nextCharacter, line.width() + 0.01)
                        << number << " row " << row << " holds "
                        << block.text().mid(line.textStart(), line.textLength()).toStdString();
                }
            }
        }
    }
}

}  // namespace
}  // namespace quillon::test
