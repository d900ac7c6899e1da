#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <malloc.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "support/FiveLineProgram.h"
#include "support/KindCases.h"
#include "support/LoadSession.h"
#include "support/ProgramBytes.h"
#include "window/WindowFixture.h"

namespace quillon::test {
namespace {

class LoadTest : public WindowTest {
  protected:
    QString Text(const char* box) { return Get<QLineEdit>(box)->text(); }
};

TEST_F(LoadTest, TokenizedProgramShowsItsListingCountersAndKeywords) {
    MainWindow& window = StartWithFiveLineProgram();

    EXPECT_EQ(dialogs.openTitle, "Select File");
    EXPECT_EQ(window.State().ListingText, FiveLineProgramListing);
    EXPECT_EQ(Listing()->ShownText(), FiveLineProgramListing);
    EXPECT_EQ(Text("FileNameBox"), "X.BAS");
    EXPECT_EQ(Text("BytesBox"), "103");
    EXPECT_EQ(Text("LinesBox"), "5");
    EXPECT_EQ(window.windowTitle(), StandardTitle());
    auto* tokens = Get<QComboBox>("TokenCombo");
    // Functions first, then keywords, each in table order.
    EXPECT_EQ(Items(tokens), QStringList({"01 : LEFT$", "84 : DATA", "89 : GOTO", "8B : IF",
                                          "91 : PRINT", "DA : THEN", "EE : >", "EF : ="}));
    EXPECT_EQ(tokens->currentIndex(), -1);
    EXPECT_EQ(Get<QComboBox>("ReferenceCombo")->count(), 0);
    EXPECT_TRUE(Get<QWidget>("SaveButton")->isEnabled());
    EXPECT_EQ(window.focusWidget(), Listing());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the default pointer is back";
}

TEST_F(LoadTest, ChoosingAKeywordSetsItsName) {
    MainWindow& window = StartWithFiveLineProgram();
    auto* tokens = Get<QComboBox>("TokenCombo");
    tokens->setFocus();
    QTest::keyClick(tokens, Qt::Key_Down);
    EXPECT_EQ(window.CrossReference().SelectedTokenName(), "LEFT$");
    for (int i = 0; i < 4; ++i) QTest::keyClick(tokens, Qt::Key_Down);
    EXPECT_EQ(tokens->currentText(), "91 : PRINT");
    EXPECT_EQ(window.CrossReference().SelectedTokenName(), "PRINT");

    // A new load empties the list but keeps the name until the next choice.
    Open("X.BAS");
    EXPECT_EQ(tokens->currentIndex(), -1);
    EXPECT_EQ(window.CrossReference().SelectedTokenName(), "PRINT");
}

TEST_F(LoadTest, AsciiListingIsShownAsRead) {
    MainWindow& window = Start();
    WriteFile("prog.asc", "10 PRINT LEN(A$)\r\n20 END\n\x1A");
    Open("prog.asc");
    EXPECT_EQ(window.State().ListingText, "10 PRINT LEN(A$)\n20 END\n");
    EXPECT_EQ(Listing()->ShownText(), "10 PRINT LEN(A$)\n20 END\n");
    EXPECT_EQ(Text("FileNameBox"), "prog.asc");
    EXPECT_EQ(Text("BytesBox"), "26");
    EXPECT_EQ(Text("LinesBox"), "2");
    EXPECT_EQ(Items(Get<QComboBox>("TokenCombo")),
              QStringList({"12 : LEN", "81 : END", "91 : PRINT"}));
    EXPECT_TRUE(Get<QWidget>("SaveButton")->isEnabled());
}

TEST_F(LoadTest, EveryCharacterCodeIsShownAsTheMachineDrawsIt) {
    MainWindow& window = Start();
    std::string every;  // the line reader ends lines at LF and drops CR
    for (int c = 1; c < 256; ++c)
        if (c != '\n' && c != '\r') every += static_cast<char>(c);
    WriteFile("ALL.ASC", every + "\n");
    Open("ALL.ASC");
    ASSERT_EQ(window.State().ListingText, every + "\n") << "the bytes stay bytes";
    const QList<uint> shown = QString::fromStdString(Listing()->ShownText()).toUcs4();
    // No 0x01 here is followed by 0x41-0x5F: every byte is one character.
    ASSERT_EQ(shown.size(), static_cast<qsizetype>(every.size() + 1));
    struct Drawn {
        unsigned char code;
        char32_t shown;
    };
    for (const Drawn d : {Drawn{0x01, U'\u2401'}, Drawn{0x09, U'\u2409'}, Drawn{0x1B, U'\u241B'},
                          Drawn{0x20, U' '}, Drawn{0x41, U'A'}, Drawn{0x80, U'\u00C7'},
                          Drawn{0x87, U'\u00E7'}, Drawn{0x91, U'\u00E6'}, Drawn{0x92, U'\u00C6'},
                          Drawn{0x93, U'\u00F4'}, Drawn{0x94, U'\u00F6'}, Drawn{0x95, U'\u00F2'},
                          Drawn{0x9D, U'\u00A5'}, Drawn{0xA4, U'\u00F1'}, Drawn{0xFF, U'\uFFFD'}})
        EXPECT_EQ(shown[static_cast<qsizetype>(every.find(static_cast<char>(d.code)))],
                  uint{d.shown})
            << std::hex << int{d.code};
    EXPECT_EQ(Listing()->ShownText(), AsShown(every + "\n"));
    for (std::size_t byte = 0; byte <= every.size() + 1; ++byte)
        EXPECT_EQ(Listing()->BytePosition(Listing()->ShownPosition(byte)), byte) << byte;

    // A comment keeps CR bytes; each shows as its control picture, one
    // character, so positions in the listing and the pane agree.
    WriteFile("CR.BAS",
              TokenizedProgram({{10, {0x3A, 0x8F, 0xE6, 'a', 0x0D, 'b', 0x0D, 0x0A, 'c'}}}));
    Open("CR.BAS");
    ASSERT_EQ(window.State().ListingText, "10 'a\rb\r\nc\n");
    EXPECT_EQ(Listing()->ShownText(), "10 'a\u240Db\u240D\nc\n");
    EXPECT_EQ(Listing()->document()->characterCount() - 1, 11);
}

// The content tells the kind, and the name only when the content says
// neither (".BAS" in any case goes to the decoder, which refuses it): each
// case of the core's table shows as the core's load of it as that kind.
TEST_F(LoadTest, KindIsToldByTheContentThenByTheName) {
    MainWindow& window = Start();
    for (const test::KindCase& c : test::KindCases()) {
        if (*c.name == '\0') continue;
        SCOPED_TRACE(c.what);
        WriteFile(c.name, c.bytes);
        Open(c.name);
        test::Session core;
        const LoadResult expected = core.Load(ByteSource::Memory(c.bytes), c.read);
        EXPECT_EQ(Listing()->ShownText(), AsShown(core.Shown()));
        if (expected.Loaded()) {
            EXPECT_EQ(window.State().ListingText, core.Shown());
        }
    }
}

TEST_F(LoadTest, ProgramThatEndsEarlyIsListedWithANoticeBesideIt) {
    // The five-line program cut inside its third line (listed as far as it
    // goes), and the header byte alone.
    const std::string cutInThird = FiveLineProgramBytes.substr(0, 1 + 16 + 24 + 10);
    struct Case {
        const char* name;
        std::string bytes;
        QString notice;
    };
    const Case cases[] = {
        {"CUT.BAS", cutInThird, "The program ends early, after line 30."},
        {"HEAD.BAS", "\xFF", "The program ends early, before its first line."},
        {"WHOLE.BAS", FiveLineProgramBytes, ""},
    };
    MainWindow& window = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.Notice().Show({});
        WriteFile(c.name, c.bytes);
        Open(c.name);
        EXPECT_EQ(window.Notice().Text(), c.notice);
        EXPECT_EQ(window.State().ListingText.find("ends early"), std::string::npos)
            << "the notice is not part of the listing";
    }
    EXPECT_EQ(window.State().ListingText, FiveLineProgramListing);
}

TEST_F(LoadTest, LoadErrorReplacesTheListingAndStillEnablesSave) {
    MainWindow& window = StartWithFiveLineProgram();
    WriteFile("BAD.BAS", std::string("\x00\x01\x02", 3));
    Open("BAD.BAS");
    EXPECT_EQ(Listing()->ShownText(), "File is not an MSX-BASIC file\n");
    EXPECT_EQ(window.State().ListingText, FiveLineProgramListing) << "kept from the last good load";
    EXPECT_EQ(Text("BytesBox"), "0");
    EXPECT_EQ(Text("LinesBox"), "0");
    EXPECT_EQ(Get<QComboBox>("TokenCombo")->count(), 0);
    EXPECT_TRUE(Get<QWidget>("SaveButton")->isEnabled());
}

TEST_F(LoadTest, MissingListingShowsItsMessageWithoutARebuild) {
    Start();
    ListingWidget* before = Listing();
    Open("GONE.ASC");
    EXPECT_EQ(Listing(), before) << "the ASCII loader does not rebuild on this error";
    EXPECT_EQ(Listing()->ShownText(), "Error opening Input file!\n");
    EXPECT_EQ(Window().Notice().Text(), "No such file or directory.") << "why, beside the listing";
    EXPECT_TRUE(Listing()->updatesEnabled());
    EXPECT_TRUE(Get<QWidget>("SaveButton")->isEnabled());
}

// What the title bar and the pane go through during one load: every title the
// window shows, with the byte counter and whether the pane from before the load
// still exists at that moment, and whether the pane was rebuilt at all.
struct LoadTrace {
    struct Title {
        QString title;
        QString bytes;
        bool oldPane;
    };
    std::vector<Title> titles;
    bool rebuilt = false;
};

TEST_F(LoadTest, TitlesCountersAndRebuildFollowTheLoad) {
    const QString standard = StandardTitle();
    const QString loading = standard + " - Loading MSX-BASIC file...";
    const QString tokenizing = standard + " - Tokenizing ASCII file...";
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // nothing: no such file
        bool directory;
        std::vector<LoadTrace::Title> titles;
        bool rebuilt;
    };
    const Case cases[] = {
        {"GOOD.BAS",
         FiveLineProgramBytes,
         false,
         {{loading, "0", true}, {standard, "103", true}},
         true},
        {"GOOD.ASC", "10 END\n", false, {{tokenizing, "0", true}, {standard, "7", true}}, true},
        {"EMPTY.BAS", "", false, {{loading, "0", true}, {standard, "0", true}}, false},
        {"CUT.BAS",
         TokenizedProgram({{10, {0x91}}, {20, {0xFF, 0x41}}}),
         false,
         {{loading, "0", true}, {standard, "0", true}},
         true},
        {"GONE.BAS", std::nullopt, false, {{loading, "0", true}, {standard, "0", true}}, false},
        {"GONE.ASC", std::nullopt, false, {}, false},
        {"DIR.BAS", std::nullopt, true, {{loading, "0", true}, {standard, "0", true}}, false},
        {"DIR.ASC", std::nullopt, true, {{tokenizing, "0", true}, {standard, "0", true}}, false},
    };
    MainWindow& window = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bytes) WriteFile(c.name, *c.bytes);
        if (c.directory) std::filesystem::create_directory(Path(c.name).toStdString());
        LoadTrace trace;
        QPointer<ListingWidget> before = Listing();
        const QMetaObject::Connection watching =
            QObject::connect(&window, &QWidget::windowTitleChanged, [&](const QString& title) {
                trace.titles.push_back(
                    {title, Get<QLineEdit>("BytesBox")->text(), !before.isNull()});
            });
        Open(c.name);
        QObject::disconnect(watching);
        trace.rebuilt = before.isNull();
        ASSERT_EQ(trace.titles.size(), c.titles.size());
        for (std::size_t i = 0; i < c.titles.size(); ++i) {
            EXPECT_EQ(trace.titles[i].title, c.titles[i].title) << i;
            EXPECT_EQ(trace.titles[i].bytes, c.titles[i].bytes) << i;
            EXPECT_EQ(trace.titles[i].oldPane, c.titles[i].oldPane) << i;
        }
        EXPECT_EQ(trace.rebuilt, c.rebuilt);
        EXPECT_EQ(window.windowTitle(), standard);
    }
}

TEST_F(LoadTest, CancelledDialogChangesNothing) {
    MainWindow& window = Start();
    Get<QPushButton>("BrowseButton")->click();
    EXPECT_EQ(dialogs.openCalls, 1);
    EXPECT_FALSE(Get<QWidget>("SaveButton")->isEnabled());
    EXPECT_EQ(Text("FileNameBox"), "<None>");

    OpenFiveLineProgram();
    const std::string path = window.State().CurrentFile.path;
    Get<QPushButton>("BrowseButton")->click();
    EXPECT_EQ(Listing()->ShownText(), FiveLineProgramListing);
    EXPECT_EQ(Text("FileNameBox"), "X.BAS");
    EXPECT_EQ(Text("BytesBox"), "103");
    EXPECT_EQ(Get<QComboBox>("TokenCombo")->count(), 8);
    EXPECT_EQ(window.State().CurrentFile.path, path);
    EXPECT_TRUE(Get<QWidget>("SaveButton")->isEnabled());
}

TEST_F(LoadTest, WordWrapSwitchRebuildsTheAreaWithTheSameTextAndSize) {
    MainWindow& window = Start();
    auto* wrap = Get<QCheckBox>("WrapCheckbox");
    wrap->click();  // on an empty area
    EXPECT_EQ(Listing()->ShownText(), "");
    wrap->click();

    OpenFiveLineProgram();
    window.resize(900, 700);
    ASSERT_EQ(Listing()->geometry(), QRect(5, 30, 890, 640));
    for (const int expectedWrap : {1, 0}) {
        wrap->click();
        EXPECT_EQ(window.Prefs().Wrap, expectedWrap);
        EXPECT_EQ(wrap->isChecked(), expectedWrap != 0);
        EXPECT_EQ(Listing()->lineWrapMode(),
                  expectedWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        EXPECT_EQ(Listing()->ShownText(), FiveLineProgramListing);
        EXPECT_EQ(Listing()->geometry(), QRect(5, 30, 890, 640));
        EXPECT_EQ(Listing()->textCursor().position(), 0);
        EXPECT_EQ(window.focusWidget(), Listing());
        EXPECT_EQ(window.findChildren<ListingWidget*>().size(), 1);
    }
    window.resize(1000, 720);
    EXPECT_EQ(Listing()->geometry(), QRect(5, 30, 990, 660)) << "the new area is anchored";
}

TEST_F(LoadTest, LongLineWrapsOnlyOnScreen) {
    MainWindow& window = Start();
    const std::string data =
        "10 DATA " + std::string(400, '7') + "\n";  // not one blank to break at
    WriteFile("LONG.ASC", data);
    Open("LONG.ASC");
    ASSERT_EQ(window.Prefs().Wrap, 0);
    EXPECT_GT(Listing()->horizontalScrollBar()->maximum(), 0) << "reached by scrolling sideways";

    Get<QCheckBox>("WrapCheckbox")->click();
    QCoreApplication::processEvents();  // let the pane lay out its rows
    EXPECT_EQ(Listing()->horizontalScrollBar()->maximum(), 0);
    const QTextLayout* rows = Listing()->document()->firstBlock().layout();
    ASSERT_GT(rows->lineCount(), 1);
    for (int i = 0; i < rows->lineCount(); ++i)
        EXPECT_LE(rows->lineAt(i).naturalTextWidth(), Listing()->viewport()->width()) << i;
    EXPECT_EQ(Listing()->ShownText(), data) << "still one line of the text";
}

// A long load shows its progress over the listing with the file's name, the
// window goes on painting and taking Escape and Cancel, and nothing else acts
// until the load ends. A cancelled load ends as a failed one.
class LongLoadTest : public LoadTest {
  protected:
    void SetUp() override {
        LoadTest::SetUp();
        std::string listing;
        for (int line = 1; line <= 100000; ++line)
            listing += std::to_string(line) + " PRINT \"A LINE OF SOME LENGTH\":GOTO 10\r\n";
        ASSERT_GT(listing.size(), 4u << 20);
        WriteFile("BIG.ASC", listing);
        expected_.clear();
        for (std::size_t at = 0; at < listing.size(); at = listing.find('\n', at) + 1)
            expected_ += listing.substr(at, listing.find('\r', at) - at) + "\n";
    }

    // Opens BIG.ASC with the progress shown at once; during the load, act runs
    // once the panel shows, and what was seen is kept.
    void OpenBig(MainWindow& window, const std::function<void()>& act) {
        window.Loader().SetProgressDelay(0);
        QTimer::singleShot(0, &window, [&] {
            auto* panel = window.findChild<QWidget*>(QStringLiteral("LoadProgress"));
            shown_ = panel != nullptr && panel->isVisible();
            for (auto* label : panel->findChildren<QLabel*>()) labels_ << label->text();
            loadingSeen_ = window.Loader().Loading();
            browseEnabled_ = Get<QWidget>("BrowseButton")->isEnabled();
            act();
        });
        Open("BIG.ASC");
    }

    std::string expected_;
    bool shown_ = false;
    bool loadingSeen_ = false;
    bool browseEnabled_ = true;
    QStringList labels_;
};

TEST_F(LongLoadTest, ShowsProgressAndEndsAsWithout) {
    MainWindow& window = Start();
    OpenBig(window, [] {});
    EXPECT_TRUE(shown_);
    EXPECT_TRUE(loadingSeen_);
    EXPECT_EQ(labels_, QStringList{"Loading BIG.ASC"});
    EXPECT_FALSE(browseEnabled_) << "the controls wait for the load";
    EXPECT_FALSE(window.Loader().Loading());
    EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("LoadProgress"))->isVisible());
    EXPECT_TRUE(Get<QWidget>("BrowseButton")->isEnabled());
    EXPECT_EQ(window.State().ListingText, expected_);
    EXPECT_EQ(Listing()->ShownText(), expected_);
    EXPECT_EQ(Text("LinesBox"), "100,000");
    EXPECT_EQ(Items(Get<QComboBox>("TokenCombo")), QStringList({"89 : GOTO", "91 : PRINT"}));
}

// The listing area reserves the whole listing's size when a load starts; a
// cancelled load's one-line message kept that reservation (1.2 GB resident
// after cancelling a 2 GB listing). Allocations this large are the C
// library's own mappings, whose total it tells.
TEST_F(LongLoadTest, ACancelledLoadGivesBackWhatItReserved) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps no count of mappings";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizer's allocator keeps no count of mappings";
#endif
#endif
    constexpr std::size_t Huge = 256u << 20;
    WriteFile("HUGE.ASC", "");
    std::filesystem::resize_file(Path("HUGE.ASC").toStdString(), Huge);  // zeros: empty lines
    MainWindow& window = Start();
    window.Loader().SetProgressDelay(0);
    QTimer::singleShot(0, &window, [&] {
        window.findChild<QPushButton*>(QStringLiteral("CancelLoadButton"))->click();
    });
    Open("HUGE.ASC");
    EXPECT_EQ(Listing()->ShownText(), "Loading cancelled\n");
    EXPECT_LT(mallinfo2().hblkhd, Huge / 2);
}

TEST_F(LongLoadTest, CancelledByEscapeOrTheButtonAsAFailedLoad) {
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "Cancel button" : "Escape");
        MainWindow& window = StartWithFiveLineProgram();
        OpenBig(window, [&] {
            // Neither a second load nor Quit's Escape: the first Escape cancels.
            dialogs.openAnswers << Path("X.BAS");
            Get<QPushButton>("BrowseButton")->click();
            auto* cancel = window.findChild<QPushButton*>(QStringLiteral("CancelLoadButton"));
            if (byButton)
                cancel->click();
            else  // the button has the focus, and leaves Escape to the window
                QTest::keyClick(cancel, Qt::Key_Escape);
        });
        EXPECT_TRUE(shown_);
        EXPECT_FALSE(window.QuitRequested());
        EXPECT_EQ(dialogs.openAnswers.size(), 1) << "no load started during the load";
        dialogs.openAnswers.clear();
        EXPECT_FALSE(window.Loader().Loading());
        EXPECT_EQ(Listing()->ShownText(), "Loading cancelled\n");
        EXPECT_EQ(window.State().ListingText, FiveLineProgramListing) << "kept, as after a failure";
        EXPECT_EQ(Text("FileNameBox"), "BIG.ASC");
        EXPECT_EQ(Text("LinesBox"), "0");
        EXPECT_EQ(Get<QComboBox>("TokenCombo")->count(), 0);
        EXPECT_EQ(window.windowTitle(), StandardTitle());
        EXPECT_TRUE(Get<QWidget>("BrowseButton")->isEnabled());
        // Nothing to save, and Save says that the load was cancelled, not failed.
        ASSERT_TRUE(Get<QWidget>("SaveButton")->isEnabled());
        Get<QPushButton>("SaveButton")->click();
        EXPECT_TRUE(dialogs.saveStarts.isEmpty());
        EXPECT_EQ(dialogs.errors.join(u'|').toStdString(),
                  "There is no listing to save:\nloading " + Path("BIG.ASC").toStdString() +
                      " was cancelled.");
        dialogs.errors.clear();
        Stop();
    }
}

// The pane is painted while a long listing fills it: the lines painted then
// are coloured once it is whole, as a short file's are.
TEST_F(LongLoadTest, TheFirstScreenIsColouredAsAShortFilesIs) {
    MainWindow& window = Start();
    std::string firstLines;
    for (int line = 1; line <= 60; ++line)
        firstLines += std::to_string(line) + " PRINT \"A LINE OF SOME LENGTH\":GOTO 10\r\n";
    WriteFile("SHORT.ASC", firstLines);
    // Each line in view, with its colours.
    const auto screen = [this] {
        for (int turn = 0; turn < 3; ++turn) QTest::qWait(10);
        std::vector<std::string> lines;
        const int last = Listing()
                             ->cursorForPosition(QPoint(1, Listing()->viewport()->height() - 1))
                             .blockNumber();
        for (QTextBlock block = Listing()->document()->findBlockByNumber(Listing()->TopLine());
             block.isValid() && block.blockNumber() <= last; block = block.next()) {
            QString line = block.text() + ":";
            for (const QTextLayout::FormatRange& range : block.layout()->formats())
                line += QStringLiteral(" %1+%2 %3")
                            .arg(range.start)
                            .arg(range.length)
                            .arg(range.format.foreground().color().name());
            lines.push_back(line.toStdString());
        }
        return lines;
    };
    Open("SHORT.ASC");
    const std::vector<std::string> shortFile = screen();
    ASSERT_GT(shortFile.size(), 10u);
    ASSERT_NE(shortFile[0].find(" 2+5 "), std::string::npos) << "PRINT coloured: " << shortFile[0];
    OpenBig(window, [] {});
    EXPECT_TRUE(shown_);
    EXPECT_EQ(screen(), shortFile);
}

// Filling the pane with a long listing goes on under the panel, told as
// "Showing"; Cancel there ends the load as cancelled too, and nothing of the
// listing read is kept to be saved or navigated.
TEST_F(LongLoadTest, CancelledWhileTheListingFillsThePane) {
    MainWindow& window = StartWithFiveLineProgram();
    window.Loader().SetProgressDelay(0);
    QStringList seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &window, [&] {
        auto* panel = window.findChild<QWidget*>(QStringLiteral("LoadProgress"));
        if (panel == nullptr || !panel->isVisible()) return;
        const QString label = panel->findChild<QLabel*>()->text();
        if (seen.isEmpty() || seen.back() != label) seen << label;
        if (label.startsWith(QStringLiteral("Showing")))
            window.findChild<QPushButton*>(QStringLiteral("CancelLoadButton"))->click();
    });
    watch.start(0);
    Open("BIG.ASC");
    watch.stop();
    EXPECT_EQ(seen, QStringList({"Loading BIG.ASC", "Showing BIG.ASC"}));
    EXPECT_FALSE(window.Loader().Loading());
    EXPECT_EQ(Listing()->ShownText(), "Loading cancelled\n");
    EXPECT_TRUE(window.State().ListingText.empty());
    EXPECT_EQ(Text("FileNameBox"), "BIG.ASC");
    EXPECT_EQ(Text("BytesBox"), "0");
    EXPECT_EQ(Text("LinesBox"), "0");
    EXPECT_EQ(Get<QComboBox>("TokenCombo")->count(), 0);
    EXPECT_TRUE(Get<QWidget>("BrowseButton")->isEnabled());
    // Save has nothing to write, as after any failed load; a new load works.
    Get<QPushButton>("SaveButton")->click();
    EXPECT_TRUE(dialogs.saveStarts.isEmpty());
    EXPECT_EQ(dialogs.errors.join(u'|').toStdString(), "There is no listing to save:\nloading " +
                                                           Path("BIG.ASC").toStdString() +
                                                           " was cancelled.");
    Open("BIG.ASC");
    EXPECT_EQ(Listing()->ShownText(), expected_);
    EXPECT_EQ(Text("LinesBox"), "100,000");
}

}  // namespace
}  // namespace quillon::test
