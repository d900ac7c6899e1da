#include "window/pane/ListingWidget.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include "window/pane/ListingDocument.h"

namespace quillon::test {
namespace {

class ListingWidgetTest : public testing::Test {
  protected:
    void SetUp() override {
        view.resize(300, 200);
        view.show();
        view.setFocus();
        pane.Attach(&view);
        pane.SetText("10 PRINT\n20 GOTO 10\n30 END\n");
    }

    ListingWidget view{nullptr, false};
    ListingDocument pane;
};

TEST_F(ListingWidgetTest, OnlyTheUsersOwnMovesRaiseTheSelectEvent) {
    QSignalSpy moved(&view, &ListingWidget::UserSelectionMoved);
    view.ShowText("10 PRINT\n20 GOTO 10\n");
    view.SelectRange(12, 4);
    EXPECT_EQ(view.textCursor().selectedText(), "GOTO");
    EXPECT_EQ(moved.count(), 0) << "text and selections the program sets";

    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(moved.count(), 1);
    QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(moved.count(), 2);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(moved.count(), 3);
    EXPECT_EQ(view.textCursor().position(), 0);
}

TEST_F(ListingWidgetTest, UserCanMoveAndSelectButNotEdit) {
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(view.textCursor().selectedText(), "20 GOTO 10");
    QTest::keyClicks(&view, "xyz");
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(view.ShownText(), "10 PRINT\n20 GOTO 10\n30 END\n");
    EXPECT_EQ(pane.Text(), "10 PRINT\n20 GOTO 10\n30 END\n");
}

TEST_F(ListingWidgetTest, LockedPaneShowsItsLinesOnlyAtTheUnlock) {
    QSignalSpy moved(&view, &ListingWidget::UserSelectionMoved);
    QTextCursor cursor = view.textCursor();
    cursor.setPosition(3);
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    view.setTextCursor(cursor);
    moved.clear();

    pane.Lock();
    EXPECT_FALSE(view.updatesEnabled());
    pane.SetText("");
    pane.Append("10 CLS\n");
    pane.Append("20 BEEP\n");
    EXPECT_EQ(view.ShownText(), "10 PRINT\n20 GOTO 10\n30 END\n") << "not redrawn line by line";
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(pane.Text(), "10 CLS\n20 BEEP\n");

    pane.Unlock();
    EXPECT_TRUE(view.updatesEnabled());
    EXPECT_EQ(view.ShownText(), "10 CLS\n20 BEEP\n");
    EXPECT_EQ(view.textCursor().anchor(), 3) << "the selection from before the lock";
    EXPECT_EQ(view.textCursor().position(), 8);
    EXPECT_EQ(moved.count(), 0) << "no select event while locked";

    pane.Unlock();  // unlocking twice, or a pane never locked, does no harm
    EXPECT_EQ(view.textCursor().position(), 8);
}

}  // namespace
}  // namespace quillon::test
