// The real file dialogs, as a desktop without a platform theme shows them
// (Qt's own), answered in the dialog as the user answers them: what they
// propose and list, and what their answer makes the window do.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "support/FiveLineProgram.h"
#include "support/ImageFiles.h"
#include "window/WindowFixture.h"

namespace quillon::test {
namespace {

// Answers the next file dialog shown, once it shows, with answer; the
// dialog runs its own event loop, so the answer comes from a timer in it.
class NextFileDialog {
  public:
    explicit NextFileDialog(std::function<void(QFileDialog&)> answer) : answer_(std::move(answer)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) return;
            timer_.stop();
            shown_ = true;
            answer_(*dialog);
        });
        timer_.start();
    }
    bool Shown() const { return shown_; }

  private:
    std::function<void(QFileDialog&)> answer_;
    QTimer timer_;
    bool shown_ = false;
};

QLineEdit* NameBox(QFileDialog& dialog) {
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

QComboBox* TypeList(QFileDialog& dialog) {
    return dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
}

// Chooses the file type at index in the dialog's list, as a click does.
void ChooseType(QFileDialog& dialog, int index) {
    QComboBox* types = TypeList(dialog);
    types->setCurrentIndex(index);
    emit types->activated(index);
}

// The listing's lines ended by CR LF, as Save writes them.
std::string SavedForm(std::string listing) {
    for (std::size_t at = 0; (at = listing.find('\n', at)) != std::string::npos; at += 2)
        listing.replace(at, 1, "\r\n");
    return listing;
}

class FileDialogTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        dialogs.realFileDialogs = true;
        StartActive();
    }
};

// Save proposes the program's name with .ASC, and Enter writes that file;
// choosing another file type and the listing's type again keeps .ASC.
TEST_F(FileDialogTest, SaveProposesTheAscNameAndEnterWritesIt) {
    const struct {
        QString file, opened;
        QString proposed;
    } cases[] = {
        {"CHARS.BAS", "CHARS.BAS", "CHARS.ASC"},
        {"GAMES.zip", "GAMES.zip::GAME.BAS", "GAME.ASC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened.toStdString());
        WriteFile(c.file, c.file.endsWith(".zip") ? Zip({{"GAME.BAS", FiveLineProgramBytes}})
                                                  : FiveLineProgramBytes);
        Window().Opener().OpenFile(Path(c.opened));
        ASSERT_EQ(Window().State().ListingText, FiveLineProgramListing);
        std::string proposed, afterTypes;
        NextFileDialog answer([&](QFileDialog& dialog) {
            QLineEdit* name = NameBox(dialog);
            proposed = name->text().toStdString();
            ChooseType(dialog, TypeList(dialog)->count() - 1);
            ChooseType(dialog, 0);
            afterTypes = name->text().toStdString();
            QTest::keyClick(name, Qt::Key_Return);
        });
        Get<QPushButton>("SaveButton")->click();
        ASSERT_TRUE(answer.Shown());
        EXPECT_EQ(proposed, c.proposed.toStdString());
        EXPECT_EQ(afterTypes, c.proposed.toStdString());
        EXPECT_EQ(ReadFile(c.proposed), SavedForm(FiveLineProgramListing));
        EXPECT_EQ(QDir(Path("")).entryList(QDir::Files).join(u' ').toStdString(),
                  (c.proposed + ' ' + c.file + " Quillon.ini").toStdString())
            << "nothing else is written";
        EXPECT_TRUE(dialogs.errors.isEmpty());
        QFile::remove(Path(c.proposed));
        QFile::remove(Path(c.file));
    }
}

// The files that the dialog lists in the directory it shows, once it has read them.
QStringList Listed(QFileDialog& dialog, int expected) {
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    QStringList names;
    // When the count is not reached, the names listed show what is wrong.
    [[maybe_unused]] const bool reached = QTest::qWaitFor([&] {
        names.clear();
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row)
            names << view->model()->index(row, 0, root).data().toString();
        return names.size() == expected;
    });
    names.sort();
    return names;
}

// The open dialog starts on tokenized programs, as it always has; the entry
// after the listings' shows every kind of file that Quillon opens, in any
// letter case, and what is chosen there opens.
TEST_F(FileDialogTest, OpenOffersEveryKindOfFileInOneEntry) {
    const QStringList files = {"DISK.DSK", "GAME.BAS", "ONE.bas.gz", "SET.ZIP",
                               "TAPE.cas", "game.asc", "list.Asc"};
    for (const QString& name : files) WriteFile(name, "10 END\r\n");
    WriteFile("NOTES.TXT", "Read me.\r\n");
    Window().SetFirstDialogDirectory(Path(""));
    QStringList types, firstListed, allListed;
    int typeShown = -1;
    NextFileDialog answer([&](QFileDialog& dialog) {
        types = Items(TypeList(dialog));
        typeShown = TypeList(dialog)->currentIndex();
        firstListed = Listed(dialog, 1);
        ChooseType(dialog, 2);
        allListed = Listed(dialog, static_cast<int>(files.size()));
        NameBox(dialog)->setText(QStringLiteral("list.Asc"));
        QTest::keyClick(NameBox(dialog), Qt::Key_Return);
    });
    Get<QPushButton>("BrowseButton")->click();
    ASSERT_TRUE(answer.Shown());
    EXPECT_EQ(types.join(u'|').toStdString(),
              "MSX-BASIC TOKEN File (.BAS)|MSX-BASIC ASCII File (.ASC)|"
              "All MSX-BASIC files and images|Disk, cassette and compressed images|All files");
    EXPECT_EQ(typeShown, 0);
    EXPECT_EQ(firstListed.join(u' ').toStdString(), "GAME.BAS");
    EXPECT_EQ(allListed.join(u' ').toStdString(), files.join(u' ').toStdString());
    EXPECT_EQ(Window().Opened().Path(), Path("list.Asc"));
    EXPECT_EQ(Window().State().ListingText, "10 END\n");
}

}  // namespace
}  // namespace quillon::test
