#pragma once

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "charset/CharacterSet.h"
#include "charset/Utf8ListingConversion.h"
#include "support/FakeDialogs.h"
#include "support/FiveLineProgram.h"
#include "support/ReadFile.h"
#include "window/QuillonVersion.h"
#include "window/app/MainWindow.h"
#include "window/find/FindController.h"
#include "window/find/GotoLineController.h"
#include "window/open/LoadController.h"
#include "window/open/OpenController.h"
#include "window/options/ViewOptions.h"
#include "window/pane/ListingWidget.h"
#include "window/references/CrossReferenceController.h"

namespace quillon::test {

// The title bar's name and version, the version being the one the build sets.
inline QString StandardTitle() {
    return QStringLiteral("Quillon v") + QLatin1String(QuillonVersion);
}

inline QStringList Items(QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

// What the pane shows, in UTF-8, for a listing's bytes in the default set:
// for tests whose point is that the bytes reach the pane whole, not what the
// set draws them as (CharacterSetTest and CharacterSetViewTest check that).
inline std::string AsShown(std::string_view listing) {
    return ListingAsUtf8(listing, DefaultCharacterSet);
}

// A window started in an empty temporary directory, which is the working
// directory (and so holds "Quillon.ini") for the test's duration.
class WindowTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        previous_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
    }
    void TearDown() override {
        window_.reset();
        QDir::setCurrent(previous_);
    }

    // Starts the window as the program does, with its preferences in prefsFile.
    MainWindow& Start(const std::string& prefsFile = PrefsFileName) {
        window_ = std::make_unique<MainWindow>(dialogs, prefsFile);
        window_->InitWindow();
        return *window_;
    }
    // Starts the window and makes it the active one, as on a desktop: its
    // shortcuts work only then.
    MainWindow& StartActive(const std::string& prefsFile = PrefsFileName) {
        MainWindow& window = Start(prefsFile);
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        return window;
    }
    // Starts the window with the five-line program open, from X.BAS.
    MainWindow& StartWithFiveLineProgram() {
        MainWindow& window = Start();
        OpenFiveLineProgram();
        return window;
    }
    // Writes the five-line program into X.BAS and opens it.
    void OpenFiveLineProgram() {
        WriteFile("X.BAS", FiveLineProgramBytes);
        Open("X.BAS");
    }
    MainWindow& Window() { return *window_; }
    void Stop() { window_.reset(); }

    template <typename T>
    T* Get(const char* name) {
        T* control = window_->findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    ListingWidget* Listing() { return window_->Listing(); }
    // The action of the listing's context menu whose text, without its
    // access letter, is text; null when the menu has none.
    QAction* ListingMenuAction(const QString& text) {
        std::unique_ptr<QMenu> menu(Listing()->ContextMenu(QPoint(5, 5)));
        for (QAction* action : menu->actions())
            if (action->text().remove(u'&') == text) return action;
        return nullptr;
    }
    QComboBox* Tokens() { return Get<QComboBox>("TokenCombo"); }
    QComboBox* References() { return Get<QComboBox>("ReferenceCombo"); }

    // Picks an item from a drop-down list as the user does: the list shows
    // it and reports the choice.
    void Choose(QComboBox* combo, const QString& text) {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    // The test's directory; under /tmp, so that another user can be given it.
    std::string Home() const { return dir_.path().toStdString(); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    void WriteFile(const QString& name, const std::string& bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::string ReadFile(const QString& name) const {
        const QFileInfo file(Path(name));
        return file.isFile() && file.isReadable() ? test::ReadFile(Path(name).toStdString())
                                                  : "<missing>";
    }
    bool Exists(const QString& name) const { return QFile::exists(Path(name)); }

    // Chooses name in the open dialog by pressing "..".
    void Open(const QString& name) {
        dialogs.openAnswers << Path(name);
        Get<QPushButton>("BrowseButton")->click();
    }

    FakeDialogs dialogs;

  private:
    QTemporaryDir dir_{QStringLiteral("/tmp/quillon-window-XXXXXX")};
    QString previous_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace quillon::test
