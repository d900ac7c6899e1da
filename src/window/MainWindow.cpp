#include "MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <exception>
#include <iterator>
#include <new>
#include <stdexcept>

#include "AnchorLayout.h"
#include "Dialogs.h"
#include "DropDownListStyle.h"
#include "FileDrop.h"
#include "FindBar.h"
#include "FontMenu.h"
#include "ImageMembers.h"
#include "Latin1Text.h"
#include "ListingSave.h"
#include "ListingView.h"
#include "LoadProgressPanel.h"
#include "LogoCanvas.h"
#include "MsxFont.h"
#include "PointerShape.h"
#include "QuillonVersion.h"
#include "ReferenceLineModel.h"
#include "TextBox.h"
#include "TokenizedSave.h"
#include "WindowAccessibility.h"
#include "charset/ListingConversion.h"
#include "colouring/LineColouring.h"
#include "keywords/ReferenceNavigation.h"
#include "listing/ListingSearch.h"
#include "load/ProgramLoader.h"

namespace quillon {

namespace {

// The title bar names the program and its version, and while a file loads
// what is being done to it.
QString StandardTitle() {
    return QStringLiteral("Quillon v") + QLatin1String(QuillonVersion);
}
QString LoadingTitle(ProgramKind kind) {
    return StandardTitle() + (kind == ProgramKind::Tokenized
                                  ? QStringLiteral(" - Loading MSX-BASIC file...")
                                  : QStringLiteral(" - Tokenizing ASCII file..."));
}

// A program found damaged part way through has had its lines read, as a load
// that works: its pane is rebuilt as after one. A file that fails before its
// lines (it does not open, is no program, cannot be read) keeps the pane.
bool RebuildsAfter(const LoadResult& result) {
    return result.Loaded() || result.status == LoadStatus::Corrupted;
}

// The core's notices and warnings are clauses ("the program ends early, ...");
// the window tells them as sentences.
QString Sentence(std::string text) {
    if (text.empty()) return QString();
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return Latin1(text) + QLatin1Char('.');
}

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
Control* Made(const std::array<QWidget*, ControlCount>& controls, std::size_t index) {
    auto* control = dynamic_cast<Control*>(controls[index]);
    if (control == nullptr) throw std::logic_error("a control of another kind");
    return control;
}

}  // namespace

template <typename Handler>
void MainWindow::Guarded(Handler handler) {
    // While a load shows its progress the event loop runs inside it: nothing
    // else may act on the state it is filling, nor start another load.
    if (Loading()) return;
    try {
        handler();
    } catch (const std::bad_alloc&) {
        dialogs_.ShowError(this, StandardTitle(),
                           QStringLiteral("Not enough memory for this file."));
    } catch (const std::exception& e) {
        dialogs_.ShowError(this, StandardTitle(), QString::fromLocal8Bit(e.what()));
    }
}

MainWindow::MainWindow(Dialogs& dialogs, std::string prefsFile)
    : QWidget(nullptr),
      dialogs_(dialogs),
      state_(pane_),
      placement_(std::move(prefsFile)),
      dialogDirectory_(QDir::homePath()) {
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
    classifier_ = std::make_unique<LineClassifier>(state_.Keywords);
    CreateControls();
    listingFont_ = QFont(QStringLiteral("Courier New"), ListingPointSize);
    // Where Courier New is missing, any fixed-pitch family will do.
    listingFont_.setStyleHint(QFont::TypeWriter);
    listingFont_.setFixedPitch(true);
}

MainWindow::~MainWindow() = default;

void MainWindow::CreateControls() {
    for (std::size_t i = 0; i < ControlCount; ++i)
        controls_[i] = MakeControl(this, WindowControls[i]);
    FileNameBox = Made<QLineEdit>(controls_, ControlIndex("FileNameBox"));
    TokenCombo = Made<QComboBox>(controls_, ControlIndex("TokenCombo"));
    ReferenceCombo = Made<QComboBox>(controls_, ControlIndex("ReferenceCombo"));
    BrowseButton = Made<QPushButton>(controls_, ControlIndex("BrowseButton"));
    Logo = Made<LogoCanvas>(controls_, ControlIndex("LogoCanvas"));
    BytesBox = Made<QLineEdit>(controls_, ControlIndex("BytesBox"));
    LinesBox = Made<QLineEdit>(controls_, ControlIndex("LinesBox"));
    SaveButton = Made<QPushButton>(controls_, ControlIndex("SaveButton"));
    QuitButton = Made<QPushButton>(controls_, ControlIndex("QuitButton"));
    WrapCheckbox = Made<QCheckBox>(controls_, ControlIndex("WrapCheckbox"));

    // ".." is the window's default button and "Quit" its cancel button (see
    // keyPressEvent); a focused button takes Enter itself, as in a dialog.
    NameControls();
    BrowseButton->setDefault(true);
    for (QPushButton* button : {BrowseButton, SaveButton, QuitButton}) button->setAutoDefault(true);

    connect(BrowseButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { OpenChosenFile(); }); });
    connect(SaveButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { SaveClicked(); }); });
    connect(QuitButton, &QPushButton::clicked, this, [this] { RequestQuit(); });
    connect(WrapCheckbox, &QCheckBox::clicked, this,
            [this] { Guarded([this] { WrapClicked(); }); });
    connect(TokenCombo, &QComboBox::activated, this,
            [this](int index) { Guarded([this, index] { TokenChosen(index); }); });

    // Both lists drop down below their box, the line numbers as the keywords.
    auto* dropDown = new DropDownListStyle(QApplication::style()->name());
    dropDown->setParent(this);
    for (QComboBox* combo : {TokenCombo, ReferenceCombo}) combo->setStyle(dropDown);

    referenceLines_ = new ReferenceLineModel(this);
    ReferenceCombo->setModel(referenceLines_);
    // The widths are fixed: do not measure thousands of items for a size hint.
    ReferenceCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Nor in the list that drops down: every line number is as high as the first.
    if (auto* list = qobject_cast<QListView*>(ReferenceCombo->view()))
        list->setUniformItemSizes(true);
    connect(ReferenceCombo, &QComboBox::activated, this,
            [this](int index) { Guarded([this, index] { ReferenceChosen(index); }); });

    // The counters are there to be read, not to be visited with Tab; a click
    // still gives them the focus for copying.
    for (QLineEdit* box : {BytesBox, LinesBox}) box->setFocusPolicy(Qt::ClickFocus);

    CreateActions();

    setAcceptDrops(true);
    for (QWidget* control : findChildren<QWidget*>()) PassDropsOn(control);
    CreateShortcuts();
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
        Made<QLabel>(controls_, entry.label)->setBuddy(controls_[entry.control]);
        controls_[entry.control]->setAccessibleName(QLatin1String(entry.name));
    }
    BrowseButton->setAccessibleName(QStringLiteral("Open"));
    Logo->setAccessibleName(QStringLiteral("MSX logo"));
}

void MainWindow::CreateShortcuts() {
    const auto shortcut = [this](const QKeySequence& keys, auto handler) {
        auto* made = new QShortcut(keys, this);
        connect(made, &QShortcut::activated, this, [this, handler] { Guarded(handler); });
    };
    // Each does what its button does, and nothing while the button is disabled.
    shortcut(QKeySequence::Open, [this] { BrowseButton->click(); });
    shortcut(QKeySequence::Save, [this] { SaveButton->click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { QuitButton->click(); });
    // Ctrl+= as well: on many layouts "+" needs Shift, and "=" shares its key.
    // The same keys twice would be ambiguous and do nothing.
    QList<QKeySequence> zoomIn = {QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                  QKeySequence(Qt::CTRL | Qt::Key_Equal)};
    QList<QKeySequence> zoomOut = {QKeySequence(Qt::CTRL | Qt::Key_Minus)};
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::ZoomIn))
        if (!zoomIn.contains(keys)) zoomIn << keys;
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::ZoomOut))
        if (!zoomOut.contains(keys)) zoomOut << keys;
    for (const QKeySequence& keys : zoomIn) shortcut(keys, [this] { ZoomListing(1); });
    for (const QKeySequence& keys : zoomOut) shortcut(keys, [this] { ZoomListing(-1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { ResetZoom(); });
    shortcut(QKeySequence(Qt::Key_F5), [this] { ReloadFile(); });
}

void MainWindow::CreateActions() {
    const auto add = [this](const QString& text, const QKeySequence& key, auto handler) {
        auto* action = new QAction(text, this);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this,
                [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
        addAction(action);
        return action;
    };
    QAction* find = add(QStringLiteral("Find..."), QKeySequence(Qt::CTRL | Qt::Key_F),
                        &MainWindow::OpenFindBar);
    add(QStringLiteral("Find Next"), QKeySequence(Qt::Key_F3), &MainWindow::FindNext);
    add(QStringLiteral("Find Previous"), QKeySequence(Qt::SHIFT | Qt::Key_F3),
        &MainWindow::FindPrevious);
    QAction* gotoLine = add(QStringLiteral("Go to Line..."), QKeySequence(Qt::CTRL | Qt::Key_G),
                            &MainWindow::GotoLine);
    add(QStringLiteral("Next Reference"), QKeySequence(Qt::Key_F4), &MainWindow::NextReference);
    add(QStringLiteral("Previous Reference"), QKeySequence(Qt::SHIFT | Qt::Key_F4),
        &MainWindow::PreviousReference);

    // The same switch as the check box, which stays the one that counts.
    wrapAction_ = new QAction(QStringLiteral("Word Wrap"), this);
    wrapAction_->setCheckable(true);
    connect(wrapAction_, &QAction::triggered, WrapCheckbox, &QCheckBox::click);
    coloursAction_ = new QAction(QStringLiteral("Colours"), this);
    coloursAction_->setCheckable(true);
    connect(coloursAction_, &QAction::triggered, this,
            [this] { Guarded([this] { ColoursClicked(); }); });
    fontMenu_ = std::make_unique<FontMenu>(
        [this](FontChoice font) { Guarded([this, font] { ChooseFont(font); }); });
    auto* beforeSave = new QAction(this);
    beforeSave->setSeparator(true);
    QAction* saveTokenized =
        add(QStringLiteral("Save Tokenized..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
            &MainWindow::SaveTokenizedClicked);
    listingActions_ = {find,
                       gotoLine,
                       coloursAction_,
                       wrapAction_,
                       CreateCharacterSetMenu(),
                       fontMenu_->menuAction(),
                       beforeSave,
                       saveTokenized};
}

QAction* MainWindow::CreateCharacterSetMenu() {
    charsetMenu_ = std::make_unique<QMenu>(QStringLiteral("Character set"));
    QMenu* menu = charsetMenu_.get();
    menu->setObjectName(QStringLiteral("CharacterSetMenu"));
    charsetActions_ = new QActionGroup(this);
    for (const CharacterSetInfo& info : CharacterSets()) {
        QAction* action = menu->addAction(Latin1(info.description));
        action->setCheckable(true);
        action->setData(static_cast<int>(info.set));
        charsetActions_->addAction(action);
        const CharacterSet set = info.set;
        connect(action, &QAction::triggered, this,
                [this, set] { Guarded([this, set] { ChooseCharacterSet(set); }); });
    }
    return menu->menuAction();
}

void MainWindow::ChooseCharacterSet(CharacterSet set) {
    prefs_.Charset = set;
    for (QAction* action : charsetActions_->actions())
        action->setChecked(action->data().toInt() == static_cast<int>(set));
    fontMenu_->Show(prefs_.Font, set);
    // Each set has its own MSX font.
    if (ListingView* area = pane_.View(); area != nullptr && prefs_.Font == FontChoice::Msx)
        area->setFont(ListingFont());
    pane_.SetCharacterSet(set);
}

void MainWindow::ChooseFont(FontChoice font) {
    prefs_.Font = font;
    fontMenu_->Show(font, prefs_.Charset);
    if (ListingView* area = pane_.View()) area->setFont(ListingFont());
}

void MainWindow::AnchorControls() {
    anchors_ = new AnchorLayout(this);
    for (std::size_t i = 0; i < ControlCount; ++i)
        anchors_->Anchor(controls_[i], WindowControls[i].anchors);
}

void MainWindow::InitWindow() {
    ShowInBox(FileNameBox, QStringLiteral("<None>"));
    ShowInBox(BytesBox, QStringLiteral("0"));
    ShowInBox(LinesBox, QStringLiteral("0"));
    AnchorControls();
    LoadPrefs();
    prefs_.Zoom = std::clamp(prefs_.Zoom, MinZoom, MaxZoom);
    prefs_.MsxScale = std::clamp(prefs_.MsxScale, MinMsxScale, MaxMsxScale);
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
}

void MainWindow::KeepOnScreen() {
    // A place stored on a larger or a second monitor, or a first-run place on
    // a small desktop, can lie off every screen.
    const QRect shown = OnScreen(geometry(), FrameMargins(*this), dialogs_.AvailableScreenAreas());
    if (shown != geometry()) setGeometry(shown);
}

void MainWindow::LoadPrefs() {
    placement_.Load(prefs_, dialogs_, *this);
}

void MainWindow::SavePrefs() {
    placement_.Save(prefs_, *this);
}

void MainWindow::RebuildListingArea() {
    QSize size(width() - 10, height() - 60);
    WrapCheckbox->setChecked(prefs_.Wrap != 0);
    wrapAction_->setChecked(prefs_.Wrap != 0);
    coloursAction_->setChecked(prefs_.Colours != 0);
    if (ListingView* old = pane_.View()) {
        size = old->size();               // the anchoring has kept it in step with the window
        size.rheight() += FindBarRoom();  // anchored at its full size
        anchors_->removeWidget(old);
        pane_.Attach(nullptr);
        delete old;
    }
    auto* area = new ListingView(this, prefs_.Wrap != 0);
    area->setObjectName(QStringLiteral("ListingArea"));
    area->setAccessibleName(QStringLiteral("Listing"));
    area->setGeometry(5, 30, size.width(), size.height());
    anchors_->Anchor(area, AnchorLayout::AllEdges);
    anchors_->SetBottomInset(area, FindBarRoom());
    area->setFont(ListingFont());
    area->SetMenuActions(listingActions_);
    ColourListing(area);
    PassDropsOn(area);
    ChooseCharacterSet(prefs_.Charset);  // the old widget is gone: nothing is shown twice
    pane_.Attach(area);                  // the text is carried over once, as one string
    area->show();
    connect(area, &ListingView::UserSelectionMoved, this,
            [this] { Guarded([this] { FillReferenceList(); }); });
    connect(area, &ListingView::ZoomRequested, this, &MainWindow::ZoomListing);
    ChainFocus();
    FillReferenceList();
    area->setFocus();
}

void MainWindow::ChainFocus() {
    QWidget* const chain[] = {FileNameBox,  BrowseButton, TokenCombo, ReferenceCombo,
                              pane_.View(), WrapCheckbox, SaveButton, QuitButton};
    for (std::size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void MainWindow::ShowInBox(QLineEdit* box, const QString& text, const QString& tip) {
    box->setText(text);
    // setText leaves the cursor at the end, which shows the last characters
    // of a text too long for the box: "284,047" for 5,284,047.
    box->home(false);
    box->setToolTip(tip.isEmpty() ? text : tip);
}

QFont MainWindow::ListingFont() const {
    if (prefs_.Font == FontChoice::Msx) return MsxFont(prefs_.Charset, prefs_.MsxScale);
    QFont font = listingFont_;
    font.setPointSize(ListingPointSize + std::clamp(prefs_.Zoom, MinZoom, MaxZoom));
    return font;
}

void MainWindow::ZoomListing(int steps) {
    const bool msx = prefs_.Font == FontChoice::Msx;
    std::int32_t& zoom = msx ? prefs_.MsxScale : prefs_.Zoom;
    const int zoomed = msx ? std::clamp(zoom + steps, MinMsxScale, MaxMsxScale)
                           : std::clamp(zoom + steps, MinZoom, MaxZoom);
    if (zoomed == zoom) return;
    zoom = zoomed;
    if (ListingView* area = pane_.View()) area->setFont(ListingFont());
}

void MainWindow::ResetZoom() {
    ZoomListing(prefs_.Font == FontChoice::Msx ? DefaultMsxScale - prefs_.MsxScale : -prefs_.Zoom);
}

void MainWindow::OpenChosenFile() {
    const QStringList images = {QStringLiteral("dsk"), QStringLiteral("cas"), QStringLiteral("zip"),
                                QStringLiteral("gz")};
    // The first entry is the one the dialog starts on; the third shows every
    // kind at once, so that a listing or an image is not hidden by the first.
    const QStringList filters = {
        AnyCaseFilter(QStringLiteral("MSX-BASIC TOKEN File (.BAS)"), QStringLiteral("bas")),
        AnyCaseFilter(QStringLiteral("MSX-BASIC ASCII File (.ASC)"), QStringLiteral("asc")),
        AnyCaseFilter(QStringLiteral("All MSX-BASIC files and images"),
                      QStringList{QStringLiteral("bas"), QStringLiteral("asc")} + images),
        AnyCaseFilter(QStringLiteral("Disk, cassette and compressed images"), images),
        QStringLiteral("All files (*)"),
    };
    const QString chosen =
        dialogs_.OpenFileName(this, QStringLiteral("Select File"), filters, dialogDirectory_);
    if (chosen.isEmpty()) return;
    OpenFile(chosen);
}

void MainWindow::OpenFile(const QString& chosen) {
    if (Loading()) return;
    if (const std::optional<MemberPath> member = MemberPathOf(chosen))
        return OpenMember(member->image, member->member);
    // The core opens files by the system's own bytes for the name.
    const std::string path = QFile::encodeName(chosen).toStdString();
    if (const ImageFormat format = ImageFileFormat(path); format != ImageFormat::None) {
        ImageListing listing;
        {
            PointerShape busy(Qt::WaitCursor);
            listing = ListImageFile(path);
        }
        return ChooseMember(chosen, "", listing,
                            format == ImageFormat::Zip || format == ImageFormat::Gzip);
    }
    openedPath_ = chosen;
    openedMember_.reset();
    dialogDirectory_ = QFileInfo(chosen).absolutePath();
    const qsizetype cut = std::max(chosen.lastIndexOf(u'/'), chosen.lastIndexOf(u'\\'));
    ShowLoad(chosen.mid(cut + 1), chosen, ByteSource::File(path), path, {});
}

QString MainWindow::ShownImageName(const QString& image, const std::string& member) {
    const QString name = QFileInfo(image).fileName();
    return member.empty() ? name : JoinMemberPath(name, member);
}

void MainWindow::ChooseMember(const QString& image, const std::string& inner,
                              const ImageListing& listing, bool compressed) {
    // inner is the image inside image being chosen from ("D.DSK::"), or "".
    const std::string within = inner.empty() ? inner : inner.substr(0, inner.size() - 2);
    const QString shown = ShownImageName(image, within);
    // An image that offers nothing to choose is told as a file that does not
    // load: in the listing, in place of what was shown.
    if (!listing.error.empty())
        return ShowImageProblem(image, within,
                                Latin1(shown) + " cannot be read as an image: " + listing.error);
    if (listing.members.empty())
        return ShowImageProblem(image, within, Latin1(shown) + " holds no files");
    // A .gz of a program, or a zip of one with its notes, offers nothing to choose.
    if (compressed)
        if (const std::optional<std::string> sole = SoleProgramName(listing))
            return OpenMember(image, inner + *sole);
    QStringList notices;
    for (const std::string& notice : listing.notices) notices << Sentence(notice);
    const QList<ImageChoice> rows = ImageChoices(listing);
    const std::optional<int> chosen = dialogs_.ChooseImageMember(this, shown, rows, notices);
    if (!chosen || *chosen < 0 || *chosen >= rows.size()) return;
    OpenMember(image, inner + rows[*chosen].member);
}

void MainWindow::ShowImageProblem(const QString& image, const std::string& within,
                                  const std::string& problem) {
    // F5 tries the image again, as it would a file that failed to load.
    openedPath_ = within.empty() ? image : JoinMemberPath(image, within);
    openedMember_.reset();
    dialogDirectory_ = QFileInfo(image).absolutePath();
    state_.CurrentFile.path = QFile::encodeName(openedPath_).toStdString();
    ShowLoad(ShownImageName(image, within), openedPath_, ByteSource::Memory({}), {}, problem);
}

void MainWindow::OpenMember(const QString& image, const std::string& member) {
    const std::string imagePath = QFile::encodeName(image).toStdString();
    MemberBytes got;
    {
        PointerShape busy(Qt::WaitCursor);
        got = ReadImageFileMember(imagePath, member);
    }
    if (got.error.empty() && IsImageKind(got.kind)) {
        // An image inside an archive, named on its own: its members are the choice.
        const std::size_t cut = member.rfind("::");
        const std::string name = cut == std::string::npos ? member : member.substr(cut + 2);
        return ChooseMember(image, member + "::", ListImage(name, got.bytes),
                            got.kind == MemberKind::Archive);
    }
    const QString opened = JoinMemberPath(image, member);
    openedPath_ = opened;
    openedMember_ = MemberPath{image, member};
    dialogDirectory_ = QFileInfo(image).absolutePath();
    // A member that cannot be read, or that is no program (a binary file), is
    // told as a file that cannot be: in the listing, with what is wrong with it.
    const std::string problem =
        got.error.empty() ? std::string(NotAProgramReason(got.kind)) : got.error;
    const std::string failure =
        problem.empty() ? std::string() : Latin1(ShownImageName(image, member)) + ": " + problem;
    state_.CurrentFile.path = imagePath + "::" + member;
    ShowLoad(ShownImageName(image, member), opened, ByteSource::Memory(got.bytes), member, failure,
             got.notices);
}

void MainWindow::ShowLoad(const QString& shown, const QString& tip, const ByteSource& source,
                          std::string_view name, std::string_view failure,
                          const std::vector<std::string>& notices) {
    // The window is painted at once, here and below, because the event loop
    // does not run until the load ends: the busy pointer, and then the
    // emptied view, show for as long as a long load takes.
    PointerShape busy(Qt::WaitCursor);
    repaint();
    pane_.SetText("");
    ShowInBox(FileNameBox, shown, tip);
    ShowInBox(BytesBox, QStringLiteral("0"));
    ShowInBox(LinesBox, QStringLiteral("0"));
    ShowTokenList({});
    repaint();
    std::vector<std::string> told = notices;
    {
        LockedPane locked(pane_);
        if (!failure.empty()) {
            ShowFailedLoad(failure, tip);
        } else {
            LoadOptions options;
            options.kind = KindOfProgram(source, name);
            // A load that takes long shows its progress, repaints the window and
            // can be cancelled; it ends here however it ends.
            struct EndOfLoad {
                MainWindow& window;
                ~EndOfLoad() { window.EndLoadProgress(); }
            } endOfLoad{*this};
            // Made with the first load, after the controls and the listing area
            // that the window starts with.
            if (progress_ == nullptr) {
                progress_ = new LoadProgressPanel(this);
                connect(progress_, &LoadProgressPanel::Shown, this, [this] {
                    for (QWidget* control : controls_)
                        if (control->isEnabled()) {
                            control->setEnabled(false);
                            disabledForLoad_ << control;
                        }
                });
            }
            progress_->Begin(shown, source.Size(), progressDelayMs_);
            options.progress = [this](std::int64_t bytesRead) {
                return progress_->Report(bytesRead);
            };
            // A program's load is announced before its file opens, a listing's
            // once it has opened: a listing that does not open leaves the title.
            if (options.kind == ProgramKind::Tokenized)
                setWindowTitle(LoadingTitle(options.kind));
            else
                options.opened = [this](ProgramKind kind) { setWindowTitle(LoadingTitle(kind)); };
            const LoadResult result = LoadProgram(state_, source, options);
            state_.Keywords.CompactReferences();
            if (result.Loaded()) {
                ShowInBox(BytesBox, Latin1(FormatCount(result.size)));
                ShowInBox(LinesBox, Latin1(FormatCount(result.rowc)));
            }
            failedLoad_ = result.Loaded() ? QString() : tip;
            failedLoadCancelled_ = result.status == LoadStatus::Cancelled;
            ColourListing(pane_.View());
            setWindowTitle(StandardTitle());
            if (RebuildsAfter(result)) {
                // Filling the widget takes as long again as reading a long
                // listing: the panel goes on, and Cancel stops it too.
                progress_->Continue(QStringLiteral("Showing ") + shown,
                                    static_cast<std::int64_t>(state_.ListingText.size()));
                pane_.SetFillProgress([this](std::size_t bytesShown) {
                    return progress_->Report(static_cast<std::int64_t>(bytesShown));
                });
                RebuildListingArea();
                pane_.SetFillProgress({});
                if (!pane_.ShowsWholeText()) {
                    // As a load cancelled while reading, except that the
                    // listing read is let go: Save has nothing to write.
                    std::string().swap(state_.ListingText);
                    ShowFailedLoad(LoadErrorMessage(LoadStatus::Cancelled), tip);
                    failedLoadCancelled_ = true;
                }
            }
            if (std::string warning = EndsEarlyWarning(result); !warning.empty())
                told.push_back(std::move(warning));
            // The listing keeps its message; why the system refused goes beside it.
            told.push_back(result.reason);
        }
    }
    // The keyword lists are refilled with the window disabled, so that no
    // input can act on a list half filled, should anything run the event loop
    // meanwhile. Disabling takes the focus from the listing; it is given back.
    QWidget* focused = focusWidget();
    setEnabled(false);
    ShowTokenList(state_.Keywords.FillTokenList());
    setEnabled(true);
    if (focused != nullptr) focused->setFocus();
    SaveButton->setEnabled(true);
    // Beside the listing, never in it: the listing is what the file holds.
    QStringList sentences;
    for (const std::string& clause : told)
        if (!clause.empty()) sentences << Sentence(clause);
    if (!sentences.isEmpty()) ShowNotice(sentences.join(u'\n'));
}

void MainWindow::ShowFailedLoad(std::string_view message, const QString& tip) {
    state_.CurrentFile.size = 0;
    state_.CurrentFile.rowc = 0;
    ShowLoadError(state_, message);
    ShowInBox(BytesBox, QStringLiteral("0"));
    ShowInBox(LinesBox, QStringLiteral("0"));
    failedLoad_ = tip;
    failedLoadCancelled_ = false;
    ColourListing(pane_.View());
}

void MainWindow::ReloadFile() {
    if (openedPath_.isEmpty()) return;
    const int top = pane_.View()->TopLine();
    const QString keyword = TokenCombo->currentText();
    const QString line = ReferenceCombo->currentText();
    // A member by its bytes: its shown name may not lead back to them.
    if (const std::optional<MemberPath> member = openedMember_)
        OpenMember(member->image, member->member);
    else
        OpenFile(openedPath_);
    // The items name the token and the keyword, so the same text is the same
    // keyword; choosing them again does what the user's choice did.
    if (const int k = keyword.isEmpty() ? -1 : TokenCombo->findText(keyword); k >= 0) {
        TokenCombo->setCurrentIndex(k);
        TokenChosen(k);
        if (const int r = line.isEmpty() ? -1 : ReferenceCombo->findText(line); r >= 0) {
            ReferenceCombo->setCurrentIndex(r);
            ReferenceChosen(r);
        }
    }
    pane_.View()->ShowLineAtTop(top);
}

void MainWindow::ShowTokenList(const std::vector<std::string>& items) {
    TokenCombo->clear();
    referenceLines_->Clear();
    for (const std::string& item : items) TokenCombo->addItem(Latin1(item));
    TokenCombo->setCurrentIndex(-1);  // filling selects no keyword
    tokenChoice_ = -1;
    referenceChoice_ = -1;
}

void MainWindow::TokenChosen(int index) {
    // A combo box reports a choice only when it differs from the current one.
    if (index == tokenChoice_) return;
    tokenChoice_ = index;
    // The item reads "91 : PRINT": the name starts at the sixth character.
    const std::string item = Latin1(TokenCombo->itemText(index));
    selectedTokenName_ = item.size() < 6 ? std::string() : item.substr(5);
    FillReferenceList();
}

void MainWindow::FillReferenceList() {
    const int chosen = TokenCombo->currentIndex();
    if (chosen < 0) return;
    const int tokenId = state_.Keywords.UsedTokenIds[static_cast<std::size_t>(chosen)];
    pane_.View()->setFocus();
    referenceLines_->Show(state_.Keywords.Entry(tokenId).ref);
    ReferenceCombo->setCurrentIndex(-1);
    referenceChoice_ = -1;
}

void MainWindow::ReferenceChosen(int index) {
    if (index == referenceChoice_) return;
    referenceChoice_ = index;
    PointerShape busy(Qt::WaitCursor);
    GotoReference();
}

void MainWindow::GotoReference() {
    const std::string line = Latin1(ReferenceCombo->currentText());
    ListingView* area = pane_.View();
    area->setFocus();
    // A name missing after the line start (not from a load of ours) selects nothing.
    if (const auto found = FindKeywordOnLine(state_.ListingText, line, selectedTokenName_))
        area->SelectBytes(found->start, found->length);
}

int MainWindow::FindBarRoom() const {
    return findBar_ == nullptr || findBar_->isHidden() ? 0 : FindBar::Height + 2;
}

void MainWindow::CreateFindBar() {
    // Made when first asked for, after the window's own controls and the
    // listing, which it never moves.
    findBar_ = new FindBar(this);
    connect(findBar_, &FindBar::SearchChanged, this, [this] {
        Guarded([this] {
            if (ListingView* area = pane_.View()) Find(area->SelectionStartByte(), true);
        });
    });
    connect(findBar_, &FindBar::NextRequested, this, [this] { Guarded([this] { FindNext(); }); });
    connect(findBar_, &FindBar::PreviousRequested, this,
            [this] { Guarded([this] { FindPrevious(); }); });
    connect(findBar_, &FindBar::CloseRequested, this, [this] { CloseFindBar(); });
    PassDropsOn(findBar_);
    for (QWidget* part : findBar_->findChildren<QWidget*>()) PassDropsOn(part);
    // It takes the bottom of the listing's place, at the listing's width; the
    // listing stays anchored at its full size and leaves it that room only
    // while the bar shows.
    findBar_->setGeometry(ListingMargin, height() - ListingBottomMargin - FindBar::Height,
                          width() - 2 * ListingMargin, FindBar::Height);
    anchors_->Anchor(findBar_, AnchorLayout::Left | AnchorLayout::Right | AnchorLayout::Bottom);
}

void MainWindow::OpenFindBar() {
    if (findBar_ == nullptr) CreateFindBar();
    if (findBar_->isHidden()) {
        findBar_->show();
        anchors_->SetBottomInset(pane_.View(), FindBarRoom());
    }
    findBar_->Open();
}

void MainWindow::CloseFindBar() {
    if (FindBarRoom() == 0) return;
    findBar_->hide();
    anchors_->SetBottomInset(pane_.View(), 0);
    pane_.View()->setFocus();
}

void MainWindow::FindNext() {
    if (FindBarRoom() == 0 || findBar_->Text().isEmpty()) return OpenFindBar();
    const QTextCursor cursor = pane_.View()->textCursor();
    // From just after the start of the match shown, or from the caret.
    const std::size_t from = pane_.View()->SelectionStartByte() + (cursor.hasSelection() ? 1 : 0);
    Find(from, true);
}

void MainWindow::FindPrevious() {
    if (FindBarRoom() == 0 || findBar_->Text().isEmpty()) return OpenFindBar();
    Find(pane_.View()->SelectionStartByte(), false);
}

void MainWindow::Find(std::size_t from, bool forward) {
    // What is typed is what the pane shows: it is looked for as the bytes
    // that the chosen set shows that way (a graphic as its pair).
    const QList<uint> typed = findBar_->Text().toUcs4();
    if (typed.isEmpty()) return findBar_->ShowFound();
    const auto needle = TextAsBytes(std::u32string(typed.begin(), typed.end()), prefs_.Charset);
    if (!needle) return findBar_->ShowNotFound();
    const auto found = FindInListing(state_.ListingText, *needle, from,
                                     forward ? SearchDirection::Forward : SearchDirection::Backward,
                                     findBar_->MatchCase());
    if (!found) return findBar_->ShowNotFound();
    pane_.View()->SelectBytes(found->start, needle->size());
    if (!found->wrapped)
        findBar_->ShowFound();
    else if (forward)
        findBar_->ShowNotice(QStringLiteral("Reached the end, continued from the top"));
    else
        findBar_->ShowNotice(QStringLiteral("Reached the top, continued from the end"));
}

void MainWindow::GotoLine() {
    ListingView* area = pane_.View();
    const auto here = LineNumberAt(state_.ListingText, area->CaretByte());
    const auto number = dialogs_.AskLineNumber(this, QStringLiteral("Go to Line"),
                                               QStringLiteral("BASIC line number:"),
                                               here ? static_cast<int>(*here) : 0);
    area->setFocus();
    if (!number) return;
    PointerShape busy(Qt::WaitCursor);
    const auto line = FindProgramLine(state_.ListingText, static_cast<std::uint32_t>(*number));
    if (!line) return ShowNotice(QStringLiteral("The listing has no numbered lines"));
    area->SelectBytes(line->start, line->length);
    if (line->number != static_cast<std::uint32_t>(*number))
        ShowNotice(
            QStringLiteral("There is no line %1: line %2 is shown").arg(*number).arg(line->number));
}

void MainWindow::NextReference() {
    StepReference(1);
}

void MainWindow::PreviousReference() {
    StepReference(-1);
}

void MainWindow::StepReference(int step) {
    const int count = ReferenceCombo->count();
    if (TokenCombo->currentIndex() < 0 || count == 0)
        return ShowNotice(QStringLiteral("Choose a keyword first"));
    int next = ReferenceCombo->currentIndex();
    bool wrapped = false;
    if (next >= 0) {
        next += step;
    } else {
        // No line chosen yet: the nearest one from the caret's line on, in
        // the direction of the step (the caret's line itself included).
        const auto here = LineNumberAt(state_.ListingText, pane_.View()->CaretByte());
        const auto at = [this](int i) { return ReferenceCombo->itemText(i).toUInt(); };
        next = step > 0 ? 0 : count - 1;
        if (here) {
            next = step > 0 ? count : -1;
            if (step > 0) {
                for (int i = 0; i < count; ++i)
                    if (at(i) >= *here) {
                        next = i;
                        break;
                    }
            } else {
                for (int i = count - 1; i >= 0; --i)
                    if (at(i) <= *here) {
                        next = i;
                        break;
                    }
            }
        }
    }
    if (next >= count) {
        next = 0;
        wrapped = true;
    } else if (next < 0) {
        next = count - 1;
        wrapped = true;
    }
    ReferenceCombo->setCurrentIndex(next);
    ReferenceChosen(next);
    if (wrapped)
        ShowNotice(step > 0 ? QStringLiteral("Last line reached, continued from the first")
                            : QStringLiteral("First line reached, continued from the last"));
}

void MainWindow::ShowNotice(const QString& text) {
    if (notice_ == nullptr) {
        notice_ = new QLabel(this);
        notice_->setObjectName(QStringLiteral("Notice"));
        notice_->setAutoFillBackground(true);
        notice_->setBackgroundRole(QPalette::ToolTipBase);
        notice_->setForegroundRole(QPalette::ToolTipText);
        notice_->setFrameShape(QFrame::Box);
        notice_->setMargin(3);
        noticeTimer_ = new QTimer(this);
        noticeTimer_->setSingleShot(true);
        noticeTimer_->setInterval(4000);
        connect(noticeTimer_, &QTimer::timeout, notice_, &QWidget::hide);
    }
    if (text.isEmpty()) {
        notice_->hide();
        return;
    }
    notice_->setText(text);
    notice_->adjustSize();
    // Over the bottom left of the listing, clear of its scroll bar.
    const QRect listing = pane_.View()->geometry();
    notice_->move(listing.left() + 8, listing.bottom() - notice_->height() - 20);
    notice_->raise();
    notice_->show();
    noticeTimer_->start();
}

QString MainWindow::Notice() const {
    return notice_ == nullptr || notice_->isHidden() ? QString() : notice_->text();
}

void MainWindow::SaveClicked() {
    PointerShape busy(Qt::WaitCursor);
    LockedPane locked(pane_);
    if (!failedLoad_.isEmpty())
        return ShowNoListingToSave(dialogs_, this, failedLoad_, failedLoadCancelled_);
    const QString proposed = openedMember_
                                 ? ProposedSaveName(openedMember_->image, openedMember_->member)
                             : openedPath_.isEmpty() ? dialogDirectory_
                                                     : ProposedSaveName(openedPath_);
    SaveListingAs(dialogs_, this, state_.ListingText, proposed);
}

void MainWindow::SaveTokenizedClicked() {
    // As the Save button: nothing before the first load, or while one runs.
    if (!SaveButton->isEnabled()) return;
    PointerShape busy(Qt::WaitCursor);
    LockedPane locked(pane_);
    if (!failedLoad_.isEmpty())
        return ShowNothingToTokenize(dialogs_, this, failedLoad_, failedLoadCancelled_);
    // The file is read again: a program's MSX-BASIC listing is not the one
    // shown, and a listing is tokenized from its bytes, as quillon-list does.
    if (openedMember_) {
        const std::string image = QFile::encodeName(openedMember_->image).toStdString();
        const MemberBytes got = ReadImageFileMember(image, openedMember_->member);
        if (!got.error.empty()) return ShowNothingToTokenize(dialogs_, this, openedPath_, false);
        return SaveTokenizedAs(dialogs_, this, ByteSource::Memory(got.bytes), openedMember_->member,
                               ProposedTokenizedName(openedMember_->image, openedMember_->member));
    }
    const std::string path = QFile::encodeName(openedPath_).toStdString();
    SaveTokenizedAs(dialogs_, this, ByteSource::File(path), path,
                    ProposedTokenizedName(openedPath_));
}

void MainWindow::WrapClicked() {
    prefs_.Wrap = prefs_.Wrap == 0 ? 1 : 0;
    // The new widget shows the same place: the line at the top, the selection.
    const ListingView::Place place = pane_.View()->CurrentPlace();
    RebuildListingArea();
    pane_.View()->RestorePlace(place);
}

void MainWindow::ColoursClicked() {
    prefs_.Colours = prefs_.Colours == 0 ? 1 : 0;
    coloursAction_->setChecked(prefs_.Colours != 0);
    ColourListing(pane_.View());
}

void MainWindow::ColourListing(ListingView* view) {
    // A failed load leaves a message in the pane, which is no program text:
    // "GOTO.DSK holds no files" has no keyword in it.
    const bool program = prefs_.Colours != 0 && failedLoad_.isEmpty();
    view->SetColouring(program ? classifier_.get() : nullptr);
}

void MainWindow::EndLoadProgress() {
    progress_->End();
    for (const QPointer<QWidget>& control : disabledForLoad_)
        if (control != nullptr) control->setEnabled(true);
    disabledForLoad_.clear();
}

bool MainWindow::Loading() const {
    return progress_ != nullptr && progress_->Running();
}

void MainWindow::RequestQuit() {
    // Quitting during a load stops it first; the event loop ends after it.
    if (Loading()) progress_->Cancel();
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
    OpenFileLater(path);
}

void MainWindow::OpenFileLater(const QString& path) {
    QMetaObject::invokeMethod(
        this, [this, path] { Guarded([this, &path] { OpenFile(path); }); }, Qt::QueuedConnection);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Keys that the focused control did not take, as a dialog handles them.
    // During a load Escape cancels it, and Enter does nothing.
    if (Loading()) {
        if (event->key() == Qt::Key_Escape) progress_->Cancel();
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
