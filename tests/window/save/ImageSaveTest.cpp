// Save to Disk Image: the open program written into a disk or cassette
// image, a new one made, a member replaced only when the user says so.
#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include <memory>

#include "images/Images.h"
#include "support/FiveLineProgram.h"
#include "support/ImageFiles.h"
#include "window/WindowFixture.h"
#include "window/pane/NoticeLabel.h"
#include "window/save/ImageSave.h"

namespace quillon::test {
namespace {

const std::string ListingFile = "10 PRINT \"HI\"\r\n20 GOTO 10\r\n";

class ImageSaveTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        Start();
    }
    QAction* Action() {
        std::unique_ptr<QMenu> menu(Listing()->ContextMenu(QPoint(5, 5)));
        for (QAction* action : menu->actions())
            if (action->text() == "Save to &Disk Image...") return action;
        return nullptr;
    }
    // Saves with the image dialog answered image and the filter at index.
    void SaveInto(const QString& image, int filter) {
        dialogs.imageAnswers << (image.isEmpty() ? image : Path(image));
        dialogs.imageFilterAnswers << ImageSaveFilters().at(filter);
        QAction* action = Action();
        ASSERT_NE(action, nullptr);
        action->trigger();
    }
    std::string Path8(const QString& name) const { return Path(name).toStdString(); }
};

TEST_F(ImageSaveTest, MakesADiskAndPutsTheTokenizedProgramInIt) {
    // Nothing to save before a load: no dialog.
    SaveInto("NONE.DSK", 0);
    EXPECT_TRUE(dialogs.imageStarts.isEmpty());
    dialogs.imageAnswers.clear();
    dialogs.imageFilterAnswers.clear();

    WriteFile("game.asc", ListingFile);
    Open("game.asc");
    SaveInto("GAMES", 0);  // typed without .DSK
    EXPECT_EQ(dialogs.imageTitle, "Save to Disk Image");
    // It starts where the program is.
    EXPECT_EQ(dialogs.imageStarts, QStringList({QFileInfo(Path("game.asc")).absolutePath()}));
    EXPECT_EQ(dialogs.textLabels, QStringList({"Name in GAMES.DSK:"}));
    EXPECT_EQ(dialogs.textSuggestions, QStringList({"GAME.BAS"}));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    const MemberBytes got = ReadImageFileMember(Path8("GAMES.DSK"), "GAME.BAS");
    EXPECT_EQ(got.error, "");
    EXPECT_EQ(got.kind, MemberKind::Tokenized);
    EXPECT_TRUE(FsckFindsNothing(Path8("GAMES.DSK")));
    EXPECT_EQ(Window().Notice().Text(),
              "The program is written as GAME.BAS into GAMES.DSK, made new: 712 KB free");

    // The listing beside it, under a name typed; then GAME.BAS again, which
    // is replaced only when the user says so.
    dialogs.textAnswers << "LIST.ASC";
    SaveInto("GAMES.DSK", 1);
    EXPECT_EQ(ReadImageFileMember(Path8("GAMES.DSK"), "LIST.ASC").bytes, ListingFile);
    const std::string before = ReadFile("GAMES.DSK");
    dialogs.replaceAnswer = false;
    SaveInto("GAMES.DSK", 0);
    EXPECT_EQ(dialogs.replaceQuestions, QStringList({"GAMES.DSK::GAME.BAS"}));
    EXPECT_EQ(ReadFile("GAMES.DSK"), before);
    dialogs.replaceAnswer = true;
    SaveInto("GAMES.DSK", 0);
    EXPECT_EQ(ListImageFile(Path8("GAMES.DSK")).members.size(), 2u);
}

TEST_F(ImageSaveTest, ACassetteTakesTheSixCharacterNameAndARefusalIsTold) {
    WriteFile("shooter.asc", ListingFile);
    Open("shooter.asc");
    SaveInto("TAPE.CAS", 2);
    EXPECT_EQ(dialogs.textSuggestions, QStringList({"SHOOTE"}));
    EXPECT_EQ(ReadImageFileMember(Path8("TAPE.CAS"), "SHOOTE").kind, MemberKind::Tokenized);
    EXPECT_EQ(Window().Notice().Text(), "The program is written as SHOOTE onto TAPE.CAS, made new");

    dialogs.textAnswers << "TOOLONGNAME.BAS";
    SaveInto("DISK.DSK", 0);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors.first().startsWith("Nothing was written into " + Path("DISK.DSK") +
                                                  ":\nThe name \"TOOLONGNAME.BAS\" is longer"))
        << dialogs.errors.first().toStdString();
    EXPECT_FALSE(Exists("DISK.DSK"));
}

}  // namespace
}  // namespace quillon::test
