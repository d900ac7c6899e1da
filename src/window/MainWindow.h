#pragma once

#include <QFont>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ImageMembers.h"
#include "ListingPane.h"
#include "WindowControls.h"
#include "WindowPlacement.h"
#include "listing/ProgramState.h"
#include "settings/Prefs.h"

class QAction;
class QActionGroup;
class QMenu;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QLabel;
class QTimer;

namespace quillon {

class AnchorLayout;
class ByteSource;
class Dialogs;
class LoadProgressPanel;
class ReferenceLineModel;
class FindBar;
class FontMenu;
class LineClassifier;
class ListingView;
class LogoCanvas;

// The viewer's one window: the file row, the keyword lists and the logo at the
// top, the listing in the middle, the counters and buttons at the bottom.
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
    // the same text and size.
    void RebuildListingArea();

    // The browse button: asks for a file and opens it.
    void OpenChosenFile();
    // Opens the file at path as a file chosen in the dialog is opened: the
    // view is cleared, the file loaded as the kind its content (or else its
    // name) tells, the keywords listed. A disk, cassette or compressed image
    // offers its members to choose from first; "IMAGE::NAME" opens that
    // member of the image as the same file copied out would open.
    void OpenFile(const QString& path);
    // OpenFile(path) once the event loop runs: after the window has shown, and
    // after whatever called this (a drop) has had its answer.
    void OpenFileLater(const QString& path);
    // F5: opens the open file again, keeping the listing's top line and the
    // chosen keyword and line where they still exist.
    void ReloadFile();
    // A load of tip that failed with message: no counts, the message alone
    // in the listing, nothing to save.
    void ShowFailedLoad(std::string_view message, const QString& tip);
    // Where the open dialog starts until a file has been opened.
    void SetFirstDialogDirectory(const QString& directory) { dialogDirectory_ = directory; }
    // Where the next open dialog starts: the directory of the file opened last.
    const QString& DialogDirectory() const { return dialogDirectory_; }
    // The file opened last, as it was given (IMAGE::NAME for a member); "" before the first.
    const QString& OpenedPath() const { return openedPath_; }
    // Fills ReferenceCombo with the lines of the keyword chosen in TokenCombo.
    void FillReferenceList();
    // Selects SelectedTokenName() on the line chosen in ReferenceCombo.
    void GotoReference();

    // Ctrl+F: shows the find bar below the listing, which gives it the room.
    void OpenFindBar();
    // Escape in the bar: hides it, the listing takes its room back and the focus.
    void CloseFindBar();
    // F3 and Shift+F3: the next or the previous match of the find bar's text.
    void FindNext();
    void FindPrevious();
    // Ctrl+G: asks for a BASIC line number and selects that program line.
    void GotoLine();
    // F4 and Shift+F4: the next or the previous line of ReferenceCombo,
    // chosen as the user would choose it.
    void NextReference();
    void PreviousReference();

    // The listing's "Character set" menu: shows the listing in set and
    // remembers the choice.
    void ChooseCharacterSet(CharacterSet set);
    // The listing's "Font" menu: draws the listing in the MSX's letters or
    // the system's font and remembers the choice.
    void ChooseFont(FontChoice font);

    // A short message over the bottom of the listing, gone after a few
    // seconds; "" takes it away at once.
    void ShowNotice(const QString& text);

    // Makes the listing's font steps points larger (negative: smaller), within
    // MinZoom and MaxZoom; Prefs().Zoom keeps it for this run and the next.
    // With the MSX font, steps whole pixels per MSX pixel instead, within
    // MinMsxScale and MaxMsxScale, kept in Prefs().MsxScale.
    void ZoomListing(int steps);
    // Back to the usual size.
    void ResetZoom();
    // The listing's font: its usual size changed by Prefs().Zoom, or the
    // MSX font of the set at Prefs().MsxScale.
    QFont ListingFont() const;

    static constexpr int ListingPointSize = 8;
    static constexpr int MinZoom = 1 - ListingPointSize;
    static constexpr int MaxZoom = 72 - ListingPointSize;

    // The window's shape as it is to be remembered: its client area, or while
    // minimised the client area it had before.
    QRect RememberedShape() const { return placement_.Remembered(*this); }

    ListingView* ListingAreaView() const { return pane_.View(); }
    // nullptr until the find bar is first opened.
    FindBar* FindBarWidget() const { return findBar_; }
    // The notice shown last, "" once it has gone.
    QString Notice() const;
    const ProgramState& State() const { return state_; }
    const TPrefs& Prefs() const { return prefs_; }
    // The keyword chosen last in TokenCombo, for the jump to a line.
    const std::string& SelectedTokenName() const { return selectedTokenName_; }
    // Set by Quit and the close box; the event loop then ends.
    bool QuitRequested() const { return quitRequested_; }
    // A load running longer than ms shows its progress (500 ms unless set).
    void SetProgressDelay(int ms) { progressDelayMs_ = ms; }
    // True while a load runs.
    bool Loading() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void CreateControls();
    // The chooser over the members of listing, the image at image or, after
    // inner ("D.DSK::"), an image inside it; the member chosen is opened. A
    // compressed image that holds one program opens it without the chooser.
    void ChooseMember(const QString& image, const std::string& inner, const ImageListing& listing,
                      bool compressed);
    void OpenMember(const QString& image, const std::string& member);
    // problem, about the image at image (or the image within it, when given),
    // shown as the listing, as a load that failed is.
    void ShowImageProblem(const QString& image, const std::string& within,
                          const std::string& problem);
    // How the window names the image at image, or a member of it: "A.DSK", "A.DSK::GAME.BAS".
    static QString ShownImageName(const QString& image, const std::string& member);
    // Empties the view, shows shown in the File box with tip as its tooltip,
    // loads source as the kind its bytes (or else name) tell, and lists the
    // keywords found; a failure, when given, is shown in place of a load.
    // notices, with any warning of the load, are told beside the listing.
    void ShowLoad(const QString& shown, const QString& tip, const ByteSource& source,
                  std::string_view name, std::string_view failure,
                  const std::vector<std::string>& notices = {});
    // The names a screen reader gives the controls.
    void NameControls();
    void CreateShortcuts();
    void AnchorControls();
    // The tab chain in the order of the layout, the listing included.
    void ChainFocus();
    // Shows text in a read-only box from its start, with tip (by default the
    // text) as its tooltip, for what does not fit.
    static void ShowInBox(QLineEdit* box, const QString& text, const QString& tip = QString());
    // Fills Prefs from the preferences file; on a first run computes a
    // placement and writes the file at once.
    void LoadPrefs();
    // Moves the window, at its size, where its frame can be seen, if it cannot.
    void KeepOnScreen();
    // Fills TokenCombo with items and empties ReferenceCombo; neither has a choice.
    void ShowTokenList(const std::vector<std::string>& items);
    void TokenChosen(int index);
    void ReferenceChosen(int index);
    void SaveClicked();
    // Save Tokenized in the listing's menu and Ctrl+Shift+S.
    void SaveTokenizedClicked();
    void WrapClicked();
    // The context menu's Colours: the listing in colour or plain.
    void ColoursClicked();
    // Colours view as Prefs().Colours says while the pane shows a program.
    void ColourListing(ListingView* view);
    void RequestQuit();
    // Hides the progress of the load that ends and gives the controls back.
    void EndLoadProgress();
    void CreateActions();
    // The "Character set" submenu of the listing's menu, one checkable item
    // per offered set.
    QAction* CreateCharacterSetMenu();
    // The height the find bar takes from the listing: 0 while it is closed.
    int FindBarRoom() const;
    void CreateFindBar();
    // Searches for the find bar's text from the byte from on, and selects it.
    void Find(std::size_t from, bool forward);
    void StepReference(int step);
    // Runs a handler so that no exception leaves it for Qt.
    template <typename Handler>
    void Guarded(Handler handler);

    Dialogs& dialogs_;
    ListingPane pane_;
    ProgramState state_;
    TPrefs prefs_;
    WindowPlacement placement_;
    QFont listingFont_;
    std::string selectedTokenName_;
    QString openedPath_;
    // The member opened last, when openedPath_ names one.
    std::optional<MemberPath> openedMember_;
    QString dialogDirectory_;
    // The file whose load failed last, "" after a load that worked: while it
    // is set, ListingText is an earlier program's, which Save must not write.
    QString failedLoad_;
    // Whether that load was cancelled rather than failed.
    bool failedLoadCancelled_ = false;
    bool quitRequested_ = false;
    AnchorLayout* anchors_ = nullptr;
    int tokenChoice_ = -1;
    int referenceChoice_ = -1;
    // The line numbers of ReferenceCombo, set in one go however many they are.
    ReferenceLineModel* referenceLines_ = nullptr;

    FindBar* findBar_ = nullptr;
    LoadProgressPanel* progress_ = nullptr;
    int progressDelayMs_ = 500;
    // The controls that a load with its progress shown has disabled.
    QList<QPointer<QWidget>> disabledForLoad_;
    QLabel* notice_ = nullptr;
    QTimer* noticeTimer_ = nullptr;
    // The listing's context menu after Copy and Select All.
    QList<QAction*> listingActions_;
    QAction* wrapAction_ = nullptr;
    QAction* coloursAction_ = nullptr;
    // Tells the parts of the listing's lines apart for their colours.
    std::unique_ptr<LineClassifier> classifier_;
    QActionGroup* charsetActions_ = nullptr;
    // Not a child widget: the window's children are its controls.
    std::unique_ptr<QMenu> charsetMenu_;
    std::unique_ptr<FontMenu> fontMenu_;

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
};

}  // namespace quillon
