#pragma once

#include <QMargins>
#include <QRect>
#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "HandlerGuard.h"
#include "WindowControls.h"
#include "WindowPlacement.h"
#include "listing/ProgramState.h"
#include "settings/Prefs.h"
#include "window/open/OpenedFile.h"
#include "window/pane/ListingDocument.h"
#include "window/pane/NoticeLabel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace quillon {

class AnchorLayout;
class CrossReferenceController;
class Dialogs;
class FindController;
class GotoLineController;
class JumpController;
class ListingController;
class ListingWidget;
class LoadController;
class LogoCanvas;
class OpenController;
class LineAddressController;
class RenumberController;
class SaveController;
class ImageSaveController;
class ViewOptions;

// The viewer's one window: the file row, the keyword lists and the logo at the
// top, the listing in the middle, the counters and buttons at the bottom. It
// makes its controls and the listing area, places itself and handles its own
// events; each of its jobs, with its actions and shortcuts, is a controller
// that it makes and wires here.
class MainWindow : public QWidget {
    Q_OBJECT

  public:
    // Creates the window hidden at (0, 0) with its controls; InitWindow shows
    // it. prefsFile is where the preferences are kept, in the system's bytes
    // for the name: "Quillon.ini" in the working directory unless start-up
    // chose else.
    explicit MainWindow(Dialogs& dialogs, std::string prefsFile = PrefsFileName);
    ~MainWindow() override;

    // Loads the preferences, creates the listing area, places and shows the window.
    void InitWindow();

    // Writes the preferences file: the window's remembered shape and the
    // listing's choices in Prefs() (wrap, colours, zoom, character set, font).
    void SavePrefs();

    // Replaces the listing area by a new one with the wrap of Prefs().Wrap and
    // the same text and size, fitted by every controller.
    void RebuildListingArea();

    // Where the open dialog starts until a file has been opened.
    void SetFirstDialogDirectory(const QString& directory) { opened_.SetFirstDirectory(directory); }

    // The window's shape as it is to be remembered: its client area, or while
    // minimised the client area it had before.
    QRect RememberedShape() const { return placement_.Remembered(*this); }

    // The listing area's widget, which every rebuild replaces.
    ListingWidget* Listing() const { return pane_.View(); }
    const ProgramState& State() const { return state_; }
    const TPrefs& Prefs() const { return prefs_; }
    const OpenedFile& Opened() const { return opened_; }
    // Set by Quit and the close box; the event loop then ends.
    bool QuitRequested() const { return quitRequested_; }

    // The controllers.
    OpenController& Opener() { return *open_; }
    LoadController& Loader() { return *load_; }
    CrossReferenceController& CrossReference() { return *references_; }
    FindController& Finder() { return *find_; }
    GotoLineController& GotoLines() { return *gotoLine_; }
    JumpController& Jumps() { return *jumps_; }
    ViewOptions& Options() { return *options_; }
    SaveController& Saver() { return *save_; }
    RenumberController& Renumberer() { return *renumber_; }
    LineAddressController& LineAddresses() { return *lineAddresses_; }
    NoticeLabel& Notice() { return notice_; }

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void CreateControls();
    // The names a screen reader gives the controls.
    void NameControls();
    void AnchorControls();
    void CreateControllers();
    // The tab chain in the order of the layout, the listing included.
    void ChainFocus();
    // Moves the window, at its size, where its frame can be seen, if it cannot.
    void KeepOnScreen();
    void RequestQuit();

    Dialogs& dialogs_;
    ListingDocument pane_;
    ProgramState state_;
    TPrefs prefs_;
    WindowPlacement placement_;
    OpenedFile opened_;
    HandlerGuard guard_;
    bool quitRequested_ = false;
    // The frame the window was last placed with, and whether the start still
    // waits for the window system to tell the real one.
    QMargins placedFrame_;
    bool awaitingFrame_ = false;
    AnchorLayout* anchors_ = nullptr;

    // The controls of WindowControls, in its order; the ones the window
    // works with once they exist are also kept by name, with their own type.
    std::array<QWidget*, ControlCount> controls_{};
    QLineEdit* FileNameBox = nullptr;
    QComboBox* TokenCombo = nullptr;
    QComboBox* ReferenceCombo = nullptr;
    QPushButton* BrowseButton = nullptr;
    LogoCanvas* Logo = nullptr;
    QLineEdit* BytesBox = nullptr;
    QLineEdit* LinesBox = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* QuitButton = nullptr;
    QCheckBox* WrapCheckbox = nullptr;

    NoticeLabel notice_;
    std::unique_ptr<CrossReferenceController> references_;
    std::unique_ptr<FindController> find_;
    std::unique_ptr<GotoLineController> gotoLine_;
    std::unique_ptr<JumpController> jumps_;
    std::unique_ptr<ViewOptions> options_;
    std::unique_ptr<SaveController> save_;
    std::unique_ptr<RenumberController> renumber_;
    std::unique_ptr<LineAddressController> lineAddresses_;
    std::unique_ptr<ImageSaveController> imageSave_;
    std::unique_ptr<LoadController> load_;
    std::unique_ptr<OpenController> open_;
    // The ones that fit each new listing widget, in the order of the
    // listing's context menu.
    std::vector<ListingController*> listingControllers_;
};

}  // namespace quillon
