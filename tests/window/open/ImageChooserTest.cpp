// The member chooser on its own: what it shows, and which row Enter, a
// double click and Escape give.
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "support/TextContrast.h"
#include "window/open/ImageChooser.h"

namespace quillon::test {
namespace {

const QList<ImageChoice> Rows = {
    {"GAME.BAS", "tokenized", 1234567, ""},
    {"GAMES/LIST.ASC", "ascii", 12, ""},
    {"CODE.BIN", "binary", 8, "a binary file (BLOAD), not a BASIC program"},
    {"README", "other", 16, ""},
};

class ImageChooserTest : public testing::Test {
  protected:
    // A chooser shown over nothing, as the window would show it over itself.
    ImageChooser& Show(const QList<ImageChoice>& rows, const QStringList& notices = {}) {
        chooser_ = std::make_unique<ImageChooser>(nullptr, "A.DSK", rows, notices);
        chooser_->open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(chooser_.get()));
        return *chooser_;
    }
    QTreeWidget* Members() { return chooser_->findChild<QTreeWidget*>("ImageMembers"); }
    QPushButton* OpenButton() {
        return chooser_->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
    }
    QString Problem() {
        const QLabel* label = chooser_->findChild<QLabel*>("MemberProblem");
        return label->isVisible() ? label->text() : QString();
    }
    void Press(int key) { QTest::keyClick(Members(), static_cast<Qt::Key>(key)); }

  private:
    std::unique_ptr<ImageChooser> chooser_;
};

TEST_F(ImageChooserTest, ShowsEachMemberWithItsKindAndSize) {
    ImageChooser& chooser = Show(Rows, {"the boot sector holds no usable disk parameters"});
    EXPECT_TRUE(chooser.windowTitle().contains("A.DSK"));
    QTreeWidget* members = Members();
    ASSERT_EQ(members->topLevelItemCount(), Rows.size());
    for (int i = 0; i < Rows.size(); ++i) {
        const QTreeWidgetItem* item = members->topLevelItem(i);
        EXPECT_EQ(item->text(0), Rows[i].name);
        EXPECT_EQ(item->text(1), Rows[i].kind);
        EXPECT_EQ(item->toolTip(0), Rows[i].problem) << "a row that does not open says why";
    }
    EXPECT_EQ(members->topLevelItem(0)->text(2), "1,234,567") << "counted as the window counts";
    EXPECT_EQ(chooser.findChild<QLabel*>("ImageNotices")->text(),
              "the boot sector holds no usable disk parameters");
}

TEST_F(ImageChooserTest, EnterOpensTheCurrentRowAndEscapeCancels) {
    const struct {
        const char* what;
        QList<int> keys;  // pressed in the member list, in order
        QDialog::DialogCode result;
        int chosen;
    } cases[] = {
        {"Enter at once opens the first row", {Qt::Key_Return}, QDialog::Accepted, 0},
        {"the keypad's Enter too", {Qt::Key_Enter}, QDialog::Accepted, 0},
        {"down, then Enter", {Qt::Key_Down, Qt::Key_Return}, QDialog::Accepted, 1},
        {"Escape cancels", {Qt::Key_Down, Qt::Key_Escape}, QDialog::Rejected, 1},
        {"a binary row does not open",
         {Qt::Key_End, Qt::Key_Up, Qt::Key_Return},
         QDialog::Rejected,
         2},
        {"then Escape still cancels",
         {Qt::Key_End, Qt::Key_Up, Qt::Key_Return, Qt::Key_Escape},
         QDialog::Rejected,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImageChooser& chooser = Show(Rows);
        for (const int key : c.keys) Press(key);
        EXPECT_EQ(chooser.result(), c.result);
        EXPECT_EQ(chooser.isVisible(), c.keys.last() == Qt::Key_Return && c.chosen == 2)
            << "open until a row opens or the user cancels";
        EXPECT_EQ(chooser.Chosen(), c.chosen);
    }
}

TEST_F(ImageChooserTest, DoubleClickOpensARowThatOpens) {
    for (const int row : {3, 2, 1}) {
        SCOPED_TRACE(row);
        ImageChooser& chooser = Show(Rows);
        QTreeWidget* members = Members();
        const QPoint at = members->visualItemRect(members->topLevelItem(row)).center();
        QTest::mouseClick(members->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(members->viewport(), Qt::LeftButton, {}, at);
        const bool opens = Rows[row].problem.isEmpty();
        EXPECT_EQ(chooser.result(), opens ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(chooser.isVisible(), !opens);
        EXPECT_EQ(chooser.Chosen(), row);
    }
}

TEST_F(ImageChooserTest, ARowThatDoesNotOpenSaysWhyAndDisablesOpen) {
    Show(Rows);
    EXPECT_TRUE(OpenButton()->isEnabled());
    EXPECT_EQ(Problem(), "");
    Press(Qt::Key_End);
    Press(Qt::Key_Up);
    EXPECT_FALSE(OpenButton()->isEnabled());
    EXPECT_EQ(Problem(), "Cannot be opened: a binary file (BLOAD), not a BASIC program");
    Press(Qt::Key_Down);
    EXPECT_TRUE(OpenButton()->isEnabled());
    EXPECT_EQ(Problem(), "");
}

TEST_F(ImageChooserTest, ARowThatDoesNotOpenSaysWhyInItselfAndCanBeRead) {
    const QPalette before = QApplication::palette();
    const struct {
        const char* scheme;
        QColor base, text, greyed;  // greyed: the scheme's disabled text
    } schemes[] = {
        {"light", QColor(255, 255, 255), QColor(0, 0, 0), QColor(190, 190, 190)},
        {"dark", QColor(0x2d, 0x2d, 0x2d), QColor(255, 255, 255), QColor(0x60, 0x60, 0x60)},
    };
    for (const auto& scheme : schemes) {
        SCOPED_TRACE(scheme.scheme);
        QPalette palette = before;
        palette.setColor(QPalette::Base, scheme.base);
        palette.setColor(QPalette::Text, scheme.text);
        palette.setColor(QPalette::Disabled, QPalette::Text, scheme.greyed);
        QApplication::setPalette(palette);
        Show(Rows);
        QTreeWidget* members = Members();
        const QColor base = members->palette().color(QPalette::Base);
        for (int i = 0; i < Rows.size(); ++i) {
            const QTreeWidgetItem* item = members->topLevelItem(i);
            EXPECT_EQ(item->text(3), Rows[i].problem) << Rows[i].name.toStdString();
            if (Rows[i].Opens()) continue;
            for (int column = 0; column < 4; ++column) {
                const QColor shown = item->foreground(column).color();
                EXPECT_GE(TextContrast(shown, base), 4.5) << column;
                EXPECT_NE(shown, scheme.text) << "still greyed";
            }
        }
    }
    QApplication::setPalette(before);
}

TEST_F(ImageChooserTest, TheFirstRowThatOpensIsCurrent) {
    const QList<ImageChoice> rows = {
        {"CODE.BIN", "binary", 8, "a binary file (BLOAD), not a BASIC program"},
        {"D.DSK", "disk", 737280, "an image: its members are listed as D.DSK::NAME"},
        {"D.DSK::GAME.BAS", "tokenized", 103, ""},
    };
    ImageChooser& chooser = Show(rows);
    EXPECT_EQ(chooser.Chosen(), 2);
    Press(Qt::Key_Return);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace quillon::test
