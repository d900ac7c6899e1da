// Renumber... in the listing's menu, and the field that tells where the
// caret's line lives in memory.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QTextCursor>

#include <memory>

#include "support/ImageFiles.h"
#include "tokenize/ListingTokenizer.h"
#include "window/WindowFixture.h"
#include "window/renumber/LineAddressController.h"
#include "window/renumber/RenumberDialog.h"

namespace quillon::test {
namespace {

const std::string Game = "10 GOTO 30\r\n20 GOSUB 999\r\n30 END\r\n";
const std::string Renumbered = "100 GOTO 120\r\n110 GOSUB 999\r\n120 END\r\n";

std::string Tokenized(std::string_view listing) {
    return TokenizeListing(listing).program;
}

class RenumberTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        Start();
    }
    QAction* Action() { return ListingMenuAction("Renumber..."); }
    // The window at width, once the window system has made it so: on X the
    // window manager answers the shown window's first size later.
    void Widen(int width) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
        Window().resize(width, Window().height());
        EXPECT_TRUE(QTest::qWaitFor([&] { return Window().width() == width; }, 2000));
    }
    void Renumber(std::optional<RenumberRequest> numbers, const QString& saveAs) {
        dialogs.renumberAnswers << numbers;
        if (!saveAs.isEmpty()) dialogs.saveAnswers << Path(saveAs);
        QAction* action = Action();
        ASSERT_NE(action, nullptr);
        action->trigger();
    }
};

TEST_F(RenumberTest, AListingIsSavedRenumberedUnderANewNameAndTheOpenFileStays) {
    WriteFile("GAME.ASC", Game);
    Open("GAME.ASC");
    Renumber(RenumberRequest{100, std::nullopt, 10}, "NEW.ASC");
    // RENUM's defaults first, and what each would do.
    ASSERT_EQ(dialogs.renumberSuggestions.size(), 1);
    EXPECT_EQ(dialogs.renumberSuggestions[0].newNumber, 10u);
    EXPECT_FALSE(dialogs.renumberSuggestions[0].oldNumber);
    EXPECT_EQ(dialogs.renumberSuggestions[0].step, 10u);
    EXPECT_EQ(dialogs.renumberPreviews,
              QStringList({"Nothing changes\nUndefined line 999 in 20",
                           "3 lines and 1 reference change\nUndefined line 999 in 20"}));
    EXPECT_EQ(dialogs.saveTitle, "Save Renumbered Program As");
    // The open file's own name is not offered.
    EXPECT_EQ(dialogs.saveStarts, QStringList({Path("GAME~2.ASC")}));
    EXPECT_EQ(dialogs.saveSuffix, "asc");
    EXPECT_EQ(ReadFile("NEW.ASC"), Renumbered);
    EXPECT_EQ(ReadFile("GAME.ASC"), Game);
    EXPECT_TRUE(Window().Notice().Text().contains("NEW.ASC"))
        << Window().Notice().Text().toStdString();
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(RenumberTest, ATokenizedProgramIsSavedTokenized) {
    WriteFile("GAME.BAS", Tokenized(Game));
    Open("GAME.BAS");
    Renumber(RenumberRequest{100, std::nullopt, 10}, "NEW.BAS");
    EXPECT_EQ(dialogs.saveStarts, QStringList({Path("GAME~2.BAS")}));
    EXPECT_EQ(dialogs.saveSuffix, "bas");
    EXPECT_EQ(ReadFile("NEW.BAS"), Tokenized(Renumbered));
    EXPECT_EQ(ReadFile("GAME.BAS"), Tokenized(Game));
}

TEST_F(RenumberTest, TheOpenFileIsNeverWrittenOver) {
    WriteFile("GAME.BAS", Tokenized(Game));
    Open("GAME.BAS");
    dialogs.replaceAnswer = true;
    Renumber(RenumberRequest{100, std::nullopt, 10}, "GAME.BAS");
    EXPECT_EQ(ReadFile("GAME.BAS"), Tokenized(Game));
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains("is the file open")) << dialogs.errors[0].toStdString();
}

TEST_F(RenumberTest, WhatRenumRefusesIsToldAndNothingIsAskedOrWritten) {
    WriteFile("GAME.ASC", Game);
    Open("GAME.ASC");
    Renumber(RenumberRequest{100, std::nullopt, 0}, "");
    EXPECT_EQ(dialogs.renumberPreviews.last(), "Illegal function call (a step of 0)");
    EXPECT_EQ(dialogs.errors,
              QStringList({"The program is not renumbered:\nIllegal function call (a step of 0)"}));
    EXPECT_EQ(dialogs.saveTitle, "");
    // Cancelled: nothing either.
    Renumber(std::nullopt, "");
    EXPECT_EQ(dialogs.saveTitle, "");
    EXPECT_EQ(dialogs.errors.size(), 1);
}

TEST_F(RenumberTest, AListingIsProposedAsNameDotAscBesideAnOtherForm) {
    WriteFile("GAME.TXT", Game);
    Open("GAME.TXT");
    Renumber(RenumberRequest{100, std::nullopt, 10}, "NEW.ASC");
    EXPECT_EQ(dialogs.saveStarts, QStringList({Path("GAME.ASC")}));
}

TEST_F(RenumberTest, AMemberOfAnImageIsSavedBesideTheImageAndTellsItsLines) {
    Widen(900);
    WriteFile("SET.zip", Zip({{"GAMES/GAME.BAS", Tokenized(Game)}}));
    dialogs.memberAnswers << "GAMES/GAME.BAS";
    Open("SET.zip");
    EXPECT_EQ(Get<QLabel>("CaretLine")->text(), "line 10 at &H8001, 10 bytes");
    Renumber(RenumberRequest{100, std::nullopt, 10}, "NEW.BAS");
    EXPECT_EQ(dialogs.saveStarts, QStringList({Path("GAME.BAS")}));
    EXPECT_EQ(ReadFile("NEW.BAS"), Tokenized(Renumbered));
}

TEST_F(RenumberTest, BeforeAnyLoadThereIsNothingToRenumber) {
    Renumber(RenumberRequest{100, std::nullopt, 10}, "NEW.ASC");
    EXPECT_TRUE(dialogs.renumberSuggestions.isEmpty());
    EXPECT_FALSE(Exists("NEW.ASC"));
}

TEST_F(RenumberTest, TheDialogShowsWhatTheNumbersWouldDoAndOffersOnlyWhatCanBeDone) {
    RenumberDialog dialog(&Window(), RenumberRequest{}, [](const RenumberRequest& numbers) {
        return RenumberPreview{QString::number(numbers.newNumber) + "," +
                                   (numbers.oldNumber ? QString::number(*numbers.oldNumber)
                                                      : QStringLiteral("first")) +
                                   "," + QString::number(numbers.step),
                               numbers.step != 0};
    });
    auto* shown = dialog.findChild<QLabel*>("RenumberPreview");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), "10,first,10");
    dialog.findChild<QSpinBox*>("NewNumber")->setValue(1000);
    dialog.findChild<QSpinBox*>("OldNumber")->setValue(200);
    dialog.findChild<QSpinBox*>("Step")->setValue(0);
    EXPECT_EQ(shown->text(), "1000,200,0");
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    const auto ok = std::find_if(buttons.begin(), buttons.end(),
                                 [](QPushButton* b) { return b->text().remove(u'&') == "OK"; });
    ASSERT_NE(ok, buttons.end());
    EXPECT_FALSE((*ok)->isEnabled());
    dialog.findChild<QSpinBox*>("Step")->setValue(5);
    EXPECT_TRUE((*ok)->isEnabled());
    EXPECT_EQ(dialog.Chosen().newNumber, 1000u);
    EXPECT_EQ(dialog.Chosen().oldNumber, std::optional<std::uint32_t>(200));
    EXPECT_EQ(dialog.Chosen().step, 5u);
}

TEST_F(RenumberTest, TheCaretsLineIsToldWithItsAddressAndSize) {
    // Wide enough for the whole text.
    Widen(900);
    WriteFile("GAME.BAS", Tokenized(Game));
    Open("GAME.BAS");
    auto* field = Get<QLabel>("CaretLine");
    ListingWidget* listing = Listing();
    QTextCursor cursor = listing->textCursor();
    cursor.setPosition(0);
    listing->setTextCursor(cursor);
    // 10 GOTO 30: link, number, GOTO, a blank, 0x0E and its word, 0.
    EXPECT_EQ(field->text(), "line 10 at &H8001, 10 bytes");
    cursor.movePosition(QTextCursor::Down);
    listing->setTextCursor(cursor);
    EXPECT_EQ(field->text(), "line 20 at &H800B, 10 bytes");
    EXPECT_EQ(field->toolTip(), "line 20 at &H800B, 10 bytes");
    // Narrow: the address and the size, the whole in the tooltip.
    Widen(Window().minimumWidth());
    EXPECT_TRUE(field->text() == "&H800B, 10 bytes" || field->text() == "&H800B")
        << field->text().toStdString();
    EXPECT_EQ(field->toolTip(), "line 20 at &H800B, 10 bytes");
}

TEST_F(RenumberTest, TheFieldTakesNoControlsPlace) {
    Widen(Window().minimumWidth() + 50);
    auto* field = Get<QLabel>("CaretLine");
    const QRect wrap = Get<QWidget>("WrapCheckbox")->geometry();
    const QRect save = Get<QWidget>("SaveButton")->geometry();
    EXPECT_GE(field->geometry().left(), wrap.right());
    EXPECT_LT(field->geometry().right(), save.left());
    Widen(Window().width() + 200);
    EXPECT_EQ(Get<QWidget>("WrapCheckbox")->geometry(), wrap);
    EXPECT_LT(field->geometry().right(), Get<QWidget>("SaveButton")->geometry().left());
    EXPECT_GT(field->width(), 200);
}

}  // namespace
}  // namespace quillon::test
