#include <QGuiApplication>
#include <QPushButton>
#include <QTextCursor>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "support/FiveLineProgram.h"
#include "support/ProgramBytes.h"
#include "window/WindowFixture.h"
#include "window/pane/NoticeLabel.h"
#include "window/save/SaveController.h"

namespace quillon::test {
namespace {

namespace fs = std::filesystem;

class SaveTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        StartWithFiveLineProgram();
    }
    void Save(const QString& name) {
        dialogs.saveAnswers << Path(name);
        Get<QPushButton>("SaveButton")->click();
    }
};

TEST_F(SaveTest, NewNameIsWrittenInUpperCaseWithCrLfLines) {
    Save("prog.asc");  // "prog" typed: the dialog appends the extension
    EXPECT_EQ(dialogs.saveTitle, "Save File As...");
    EXPECT_EQ(dialogs.saveSuffix, "asc");
    EXPECT_EQ(ReadFile("PROG.ASC"), FiveLineProgramFile);
    EXPECT_FALSE(Exists("prog.asc"));
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(dialogs.replaceQuestions.isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    Save("Prog.Asc");
    EXPECT_EQ(ReadFile("PROG.ASC"), FiveLineProgramFile) << "a second save writes the same file";
    EXPECT_EQ(Window().State().ListingText, FiveLineProgramListing);
}

// What the dialogs propose is the name that will be written: a new file's in
// upper case, as MSX names are; a file that exists under the proposed name
// keeps it, since it is replaced under its own name.
TEST_F(SaveTest, DialogsProposeTheNameTheyWrite) {
    const struct {
        const char* open;
        const char* existing;  // "" for none
        const char* listing;   // what Save proposes
        const char* program;   // what Save Tokenized proposes
    } cases[] = {
        {"msxdope.asc", "", "MSXDOPE.ASC", "MSXDOPE.BAS"},
        {"Game.Bas", "", "GAME.ASC", "GAME.BAS"},
        {"ONE.ASC", "", "ONE.ASC", "ONE.BAS"},
        {"kept.asc", "kept.BAS", "KEPT.ASC", "kept.BAS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        WriteFile(c.open, FiveLineProgramFile);
        if (*c.existing != '\0') WriteFile(c.existing, "old");
        Open(c.open);
        dialogs.saveStarts.clear();
        Get<QPushButton>("SaveButton")->click();  // cancelled
        Window().Saver().SaveTokenized();         // cancelled
        EXPECT_EQ(dialogs.saveStarts, QStringList({Path(c.listing), Path(c.program)}));
    }
}

// A name typed in the dialog may be written under another (in upper case):
// the notice says which file was written, and where.
TEST_F(SaveTest, TheNoticeTellsTheFileWritten) {
    Save("mylist.asc");
    EXPECT_EQ(Window().Notice().Text(),
              QStringLiteral("The listing is saved as MYLIST.ASC in %1.").arg(Path("")));
    EXPECT_TRUE(Exists("MYLIST.ASC"));
    dialogs.saveAnswers << Path("mine.bas");
    Window().Saver().SaveTokenized();
    EXPECT_EQ(Window().Notice().Text(),
              QStringLiteral("The program is saved as MINE.BAS in %1.").arg(Path("")));
    EXPECT_TRUE(Exists("MINE.BAS"));
    dialogs.saveAnswers << QString();  // cancelled: nothing written, nothing told
    Get<QPushButton>("SaveButton")->click();
    EXPECT_EQ(Window().Notice().Text(), "");
}

TEST_F(SaveTest, ExistingFileIsReplacedUnderItsOwnName) {
    WriteFile("keep.asc", "old contents, longer than nothing");
    Save("keep.asc");
    EXPECT_EQ(ReadFile("keep.asc"), FiveLineProgramFile);
    EXPECT_FALSE(Exists("KEEP.ASC"));
    EXPECT_TRUE(dialogs.replaceQuestions.isEmpty()) << "the dialog itself asked";
}

TEST_F(SaveTest, UpperCasedNameOfAnotherFileIsReplacedOnlyWhenConfirmed) {
    WriteFile("OTHER.ASC", "old");
    Save("other.asc");
    EXPECT_EQ(dialogs.replaceQuestions, QStringList({Path("OTHER.ASC")}));
    EXPECT_EQ(ReadFile("OTHER.ASC"), "old");
    EXPECT_FALSE(Exists("other.asc"));

    dialogs.replaceAnswer = true;
    Save("other.asc");
    EXPECT_EQ(ReadFile("OTHER.ASC"), FiveLineProgramFile);
}

TEST_F(SaveTest, FailureIsReportedWithThePathAndNothingIsWritten) {
    Save("no-such-directory/prog.asc");
    ASSERT_EQ(dialogs.errors.size(), 1);
    const QString message = dialogs.errors.first();
    EXPECT_TRUE(message.contains(Path("no-such-directory/PROG.ASC"))) << message.toStdString();
    // The system's reason follows the path on its own line.
    EXPECT_GT(message.section(u'\n', 1).trimmed().size(), 0) << message.toStdString();
    EXPECT_FALSE(Exists("no-such-directory"));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Save writes through the same writer as quillon-list -o, with its rules: a
// link is followed and stays a link, a file keeps its permissions, and a
// read-only file is left as it is, root or not, with a message.
TEST_F(SaveTest, WritesAsTheListerDoesThroughLinksAndPermissions) {
    namespace fs = std::filesystem;
    const auto mode = [this](const char* name) {
        struct stat info {};
        return ::lstat(Path(name).toStdString().c_str(), &info) == 0 ? info.st_mode : 0;
    };
    struct Case {
        const char* what;
        std::function<void()> before;
        const char* chosen;
        const char* written;  // the file that ends up with the listing, or "" for none
        bool error;
    };
    const Case cases[] = {
        {"a link to a file",
         [this] {
             WriteFile("TARGET.ASC", "old");
             fs::create_symlink("TARGET.ASC", Path("LINK.ASC").toStdString());
         },
         "LINK.ASC", "TARGET.ASC", false},
        {"a link to a file not there yet",
         [this] { fs::create_symlink("NEW.ASC", Path("DANGLING.ASC").toStdString()); },
         "DANGLING.ASC", "NEW.ASC", false},
        {"a file that others may read",
         [this] {
             WriteFile("SHARED.ASC", "old");
             fs::permissions(Path("SHARED.ASC").toStdString(), fs::perms(0640));
         },
         "SHARED.ASC", "SHARED.ASC", false},
        {"a read-only file",
         [this] {
             WriteFile("KEPT.ASC", "old");
             fs::permissions(Path("KEPT.ASC").toStdString(), fs::perms(0444));
         },
         "KEPT.ASC", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        const mode_t modeBefore = mode(c.chosen);
        dialogs.errors.clear();
        Save(QLatin1String(c.chosen));
        if (*c.written != 0) {
            EXPECT_EQ(ReadFile(QLatin1String(c.written)), FiveLineProgramFile);
            EXPECT_TRUE(dialogs.errors.isEmpty());
        } else {
            EXPECT_EQ(ReadFile(QLatin1String(c.chosen)), "old");
        }
        if (S_ISLNK(modeBefore)) {
            EXPECT_TRUE(S_ISLNK(mode(c.chosen))) << "still a link";
        }
        if (S_ISREG(modeBefore)) {
            EXPECT_EQ(mode(c.chosen), modeBefore) << "its permissions kept";
        }
        ASSERT_EQ(dialogs.errors.size(), c.error ? 1 : 0);
        if (c.error) {
            EXPECT_TRUE(dialogs.errors.first().contains(Path(c.chosen)))
                << dialogs.errors.first().toStdString();
        }
    }
}

TEST_F(SaveTest, CancelWritesNothing) {
    Get<QPushButton>("SaveButton")->click();
    EXPECT_EQ(QDir(Path("")).entryList(QDir::Files), QStringList({"Quillon.ini", "X.BAS"}));
}

TEST_F(SaveTest, EmptyListingGivesAnEmptyFile) {
    WriteFile("EMPTY.TXT", "");
    Open("EMPTY.TXT");
    ASSERT_EQ(Window().State().ListingText, "");
    Save("empty.asc");
    EXPECT_EQ(ReadFile("EMPTY.ASC"), "");
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// After a failed load the window shows an error, while ListingText still holds
// the program before it: Save says there is nothing to save, naming the file,
// asks for no name and writes nothing, until a load works again.
TEST_F(SaveTest, NothingIsSavedAfterAFailedLoad) {
    fs::create_directories(Path("FOLDER.ASC").toStdString());
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // nothing: no such file
    };
    const Case cases[] = {
        {"EMPTY.BAS", ""},
        {"NOTES.BAS", "not a program\r\n"},
        {"CUT.BAS", TokenizedProgram({{10, {0x91}}, {20, {0xFF, 0x41}}})},
        {"GONE.ASC", std::nullopt},
        {"FOLDER.ASC", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bytes) WriteFile(c.name, *c.bytes);
        Open(c.name);
        ASSERT_EQ(Window().State().ListingText, FiveLineProgramListing) << "kept from X.BAS";
        const QStringList before = QDir(Path("")).entryList(QDir::Files);
        dialogs.errors.clear();
        dialogs.saveTitle.clear();
        Save("prog.asc");
        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors.first().contains("There is no listing to save"))
            << dialogs.errors.first().toStdString();
        EXPECT_TRUE(dialogs.errors.first().contains(Path(c.name)))
            << dialogs.errors.first().toStdString();
        EXPECT_EQ(dialogs.saveTitle, "") << "no name was asked for";
        EXPECT_EQ(QDir(Path("")).entryList(QDir::Files), before);
        EXPECT_TRUE(Get<QWidget>("SaveButton")->isEnabled());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        dialogs.saveAnswers.clear();
    }

    // A load that works saves again, that file's listing.
    dialogs.errors.clear();
    WriteFile("GOOD.ASC", "10 END\r\n");
    Open("GOOD.ASC");
    Save("good-out.asc");
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(ReadFile("GOOD-OUT.ASC"), "10 END\r\n");
}

TEST_F(SaveTest, SelectionInTheListingSurvivesASave) {
    QTextCursor cursor = Listing()->textCursor();
    cursor.setPosition(20);
    cursor.setPosition(25, QTextCursor::KeepAnchor);
    Listing()->setTextCursor(cursor);
    ListingWidget* before = Listing();
    Save("prog.asc");
    EXPECT_EQ(Listing(), before);
    EXPECT_EQ(Listing()->textCursor().anchor(), 20);
    EXPECT_EQ(Listing()->textCursor().position(), 25);
    EXPECT_TRUE(Listing()->updatesEnabled());
}

}  // namespace
}  // namespace quillon::test
