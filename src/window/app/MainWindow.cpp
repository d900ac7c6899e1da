#include "MainWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <iterator>
#include <stdexcept>

#include "AnchorLayout.h"
#include "ContextMenuKey.h"
#include "Dialogs.h"
#include "Latin1Text.h"
#include "LogoCanvas.h"
#include "TextBox.h"
#include "WindowAccessibility.h"
#include "WindowTitle.h"
#include "window/find/FindController.h"
#include "window/find/GotoLineController.h"
#include "window/jump/JumpController.h"
#include "window/open/FileDrop.h"
#include "window/open/LoadController.h"
#include "window/open/OpenController.h"
#include "window/options/ViewOptions.h"
#include "window/pane/ListingWidget.h"
#include "window/references/CrossReferenceController.h"
#include "window/renumber/LineAddressController.h"
#include "window/renumber/RenumberController.h"
#include "window/save/ImageSaveController.h"
#include "window/save/SaveController.h"

namespace quillon {

namespace {

QWidget* MakeControl(QWidget* parent, const WindowControl& entry) {
    const QString text = Latin1(entry.text);
    QWidget* control = nullptr;
    switch (entry.kind) {
        case ControlKind::Label: control = new QLabel(text, parent); break;
        case ControlKind::TextField: control = new TextBox(text, parent); break;
        case ControlKind::ComboBox: control = new QComboBox(parent); break;
        case ControlKind::Button: control = new QPushButton(text, parent); break;
        case ControlKind::Canvas: control = new LogoCanvas(parent); break;
        case ControlKind::CheckBox: control = new QCheckBox(text, parent); break;
    }
    control->setObjectName(Latin1(entry.name));
    control->setGeometry(entry.place);
    return control;
}

// The control made for WindowControls[index], as the kind the table gives it.
template <typename Control>
Control* ControlAs(const std::array<QWidget*, ControlCount>& controls, std::size_t index) {
    auto* control = dynamic_cast<Control*>(controls[index]);
    if (control == nullptr) throw std::logic_error("a control of another kind");
    return control;
}

}  // namespace

MainWindow::MainWindow(Dialogs& dialogs, std::string prefsFile)
    : QWidget(nullptr),
      dialogs_(dialogs),
      state_(pane_),
      placement_(std::move(prefsFile)),
      opened_(QDir::homePath()),
      guard_(*this, dialogs),
      notice_(*this, pane_, guard_) {
    // Before anything asks for the window's interface, which Qt then keeps.
    InstallWindowAccessibility();
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(StandardTitle());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setGeometry(0, 0, ClientWidth, ClientHeight);
    // The controls' fixed sizes fit their texts at 10 pixels, an 8-point
    // dialog font; the larger desktop default would cut "Token:" to "Toker".
    QFont controlFont = font();
    controlFont.setPixelSize(10);
    setFont(controlFont);
    CreateControls();
    AnchorControls();
    CreateControllers();
    setAcceptDrops(true);
    for (QWidget* control : findChildren<QWidget*>()) PassDropsOn(control);
}

MainWindow::~MainWindow() = default;

void MainWindow::CreateControls() {
    for (std::size_t i = 0; i < ControlCount; ++i)
        controls_[i] = MakeControl(this, WindowControls[i]);
    FileNameBox = ControlAs<QLineEdit>(controls_, ControlIndex("FileNameBox"));
    TokenCombo = ControlAs<QComboBox>(controls_, ControlIndex("TokenCombo"));
    ReferenceCombo = ControlAs<QComboBox>(controls_, ControlIndex("ReferenceCombo"));
    BrowseButton = ControlAs<QPushButton>(controls_, ControlIndex("BrowseButton"));
    Logo = ControlAs<LogoCanvas>(controls_, ControlIndex("LogoCanvas"));
    BytesBox = ControlAs<QLineEdit>(controls_, ControlIndex("BytesBox"));
    LinesBox = ControlAs<QLineEdit>(controls_, ControlIndex("LinesBox"));
    SaveButton = ControlAs<QPushButton>(controls_, ControlIndex("SaveButton"));
    QuitButton = ControlAs<QPushButton>(controls_, ControlIndex("QuitButton"));
    WrapCheckbox = ControlAs<QCheckBox>(controls_, ControlIndex("WrapCheckbox"));

    // ".." is the window's default button and "Quit" its cancel button (see
    // keyPressEvent); a focused button takes Enter itself, as in a dialog.
    NameControls();
    BrowseButton->setDefault(true);
    for (QPushButton* button : {BrowseButton, SaveButton, QuitButton}) button->setAutoDefault(true);
    connect(QuitButton, &QPushButton::clicked, this, [this] { RequestQuit(); });
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(quit, &QShortcut::activated, this, guard_.Slot([this] { QuitButton->click(); }));
    AddContextMenuKey(*this, *this, guard_);

    // The counters are there to be read, not to be visited with Tab; a click
    // still gives them the focus for copying.
    for (QLineEdit* box : {BytesBox, LinesBox}) box->setFocusPolicy(Qt::ClickFocus);
}

void MainWindow::NameControls() {
    // Each label is tied to its control, which a screen reader then names
    // by it, without the colon.
    const struct {
        std::size_t label, control;
        const char* name;
    } labelled[] = {
        {ControlIndex("FileLabel"), ControlIndex("FileNameBox"), "File"},
        {ControlIndex("TokenLabel"), ControlIndex("TokenCombo"), "Token"},
        {ControlIndex("ReferenceLabel"), ControlIndex("ReferenceCombo"), "Reference"},
        {ControlIndex("BytesLabel"), ControlIndex("BytesBox"), "Bytes"},
        {ControlIndex("LinesLabel"), ControlIndex("LinesBox"), "Lines"},
    };
    for (const auto& entry : labelled) {
        ControlAs<QLabel>(controls_, entry.label)->setBuddy(controls_[entry.control]);
        controls_[entry.control]->setAccessibleName(QLatin1String(entry.name));
    }
    BrowseButton->setAccessibleName(QStringLiteral("Open"));
    Logo->setAccessibleName(QStringLiteral("MSX logo"));
}

void MainWindow::AnchorControls() {
    anchors_ = new AnchorLayout(this);
    for (std::size_t i = 0; i < ControlCount; ++i)
        anchors_->Anchor(controls_[i], WindowControls[i].anchors);
}

void MainWindow::CreateControllers() {
    references_ = std::make_unique<CrossReferenceController>(*this, *TokenCombo, *ReferenceCombo,
                                                             state_, pane_, notice_, guard_);
    find_ = std::make_unique<FindController>(*this, *anchors_, pane_, state_, prefs_, guard_);
    gotoLine_ =
        std::make_unique<GotoLineController>(*this, dialogs_, pane_, state_, notice_, guard_);
    jumps_ = std::make_unique<JumpController>(*this, pane_, state_, *gotoLine_, notice_, guard_);
    options_ = std::make_unique<ViewOptions>(
        *this, *WrapCheckbox, pane_, prefs_, state_, opened_, guard_,
        [this] { RebuildListingArea(); }, [this] { open_->ReloadFile(); });
    save_ = std::make_unique<SaveController>(*this, *SaveButton, dialogs_, pane_, state_, opened_,
                                             notice_, guard_);
    renumber_ =
        std::make_unique<RenumberController>(*this, dialogs_, pane_, opened_, notice_, guard_);
    lineAddresses_ = std::make_unique<LineAddressController>(*this, *anchors_, state_, opened_);
    imageSave_ = std::make_unique<ImageSaveController>(*this, *SaveButton, dialogs_, pane_, state_,
                                                       opened_, notice_, guard_);
    load_ = std::make_unique<LoadController>(LoadController::Parts{
        *this, pane_, state_, opened_, QList<QWidget*>(controls_.begin(), controls_.end()),
        *FileNameBox, *BytesBox, *LinesBox, *SaveButton, *references_, *options_, *jumps_, notice_,
        [this] { RebuildListingArea(); }});
    open_ = std::make_unique<OpenController>(*this, *BrowseButton, dialogs_, pane_, opened_, *load_,
                                             *references_, guard_);
    // While a load shows its progress the event loop runs inside it.
    guard_.BlockWhile([this] { return load_->Loading(); });
    listingControllers_ = {find_.get(),      gotoLine_.get(), jumps_.get(),
                           &notice_,         options_.get(),  save_.get(),
                           imageSave_.get(), renumber_.get(), lineAddresses_.get(),
                           references_.get()};
}

void MainWindow::InitWindow() {
    ShowInBox(FileNameBox, QStringLiteral("<None>"));
    ShowInBox(BytesBox, QStringLiteral("0"));
    ShowInBox(LinesBox, QStringLiteral("0"));
    placement_.Load(prefs_, dialogs_, *this);
    options_->KeepZoomInRange();
    RebuildListingArea();
    setGeometry(PlaceableShape(prefs_));
    setMinimumSize(ClientWidth, ClientHeight);
    KeepOnScreen();
    SaveButton->setEnabled(false);
    for (QLineEdit* box : {FileNameBox, BytesBox, LinesBox}) box->setReadOnly(true);
    // The canvas keeps the picture (LogoImage) and paints it on every request.
    Logo->SetImage(QImage(QStringLiteral(":/Media/MSX.bmp")));
    placement_.Follow(*this);
    show();
    // Most window systems tell the frame around the window only once it is shown.
    KeepOnScreen();
    awaitingFrame_ = true;
}

void MainWindow::KeepOnScreen() {
    // A place stored on a larger or a second monitor, or a first-run place on
    // a small desktop, can lie off every screen.
    placedFrame_ = FrameMargins(*this);
    const QRect shown = OnScreen(geometry(), placedFrame_, dialogs_.AvailableScreenAreas());
    if (shown != geometry()) setGeometry(shown);
}

bool MainWindow::event(QEvent* event) {
    // An X window manager frames the window a moment after it is mapped, and
    // Qt learns the frame's size then with no event of its own: the first
    // event that knows it places the window again, title bar included. After
    // that the place is the user's.
    if (awaitingFrame_ && FrameMargins(*this) != placedFrame_) {
        awaitingFrame_ = false;
        if (windowState() == Qt::WindowNoState)
            QMetaObject::invokeMethod(this, &MainWindow::KeepOnScreen, Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

void MainWindow::SavePrefs() {
    placement_.Save(prefs_, *this);
}

void MainWindow::RebuildListingArea() {
    QSize size(width() - 10, height() - 60);
    if (ListingWidget* old = pane_.View()) {
        size = old->size();  // the anchoring has kept it in step with the window
        size.rheight() += anchors_->BottomInset(old);  // anchored at its full size
        anchors_->removeWidget(old);
        pane_.Attach(nullptr);
        delete old;
    }
    auto* view = new ListingWidget(this, prefs_.Wrap != 0);
    view->setObjectName(QStringLiteral("ListingArea"));
    view->setAccessibleName(QStringLiteral("Listing"));
    view->setGeometry(5, 30, size.width(), size.height());
    anchors_->Anchor(view, AnchorLayout::AllEdges);
    QList<QAction*> menu;
    for (ListingController* controller : listingControllers_) {
        controller->FitView(*view);
        menu << controller->MenuActions();
    }
    view->SetMenuActions(menu);
    PassDropsOn(view);
    pane_.Attach(view);  // the text is carried over once, as one string
    view->show();
    for (ListingController* controller : listingControllers_) controller->ViewShown(*view);
    ChainFocus();
    view->setFocus();
}

void MainWindow::ChainFocus() {
    QWidget* const chain[] = {FileNameBox,  BrowseButton, TokenCombo, ReferenceCombo,
                              pane_.View(), WrapCheckbox, SaveButton, QuitButton};
    for (std::size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void MainWindow::RequestQuit() {
    // Quitting during a load stops it first; the event loop ends after it.
    load_->Cancel();
    quitRequested_ = true;
    QCoreApplication::exit(0);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The close box ends the program just as "Quit" does.
    RequestQuit();
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    AnswerFileDrop(event);
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = AnswerFileDrop(event);
    if (path.isEmpty()) return;
    // Opened once the drop has been answered, so that the file manager is not
    // kept waiting (its pointer neither) while a long listing loads.
    open_->OpenFileLater(path);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Keys that the focused control did not take, as a dialog handles them.
    // During a load Escape cancels it, and Enter does nothing.
    if (load_->Loading()) {
        if (event->key() == Qt::Key_Escape) load_->Cancel();
        return;
    }
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: BrowseButton->click(); return;
        case Qt::Key_Escape: QuitButton->click(); return;
        default: QWidget::keyPressEvent(event);
    }
}

void MainWindow::moveEvent(QMoveEvent* event) {
    placement_.Follow(*this);
    QWidget::moveEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    placement_.Follow(*this);
    QWidget::resizeEvent(event);
}

}  // namespace quillon
