#include "MainWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QStringListModel>
#include <QUrl>

#include <algorithm>
#include <exception>
#include <new>

#include "AnchorLayout.h"
#include "Dialogs.h"
#include "ListingView.h"
#include "LogoCanvas.h"
#include "PointerShape.h"
#include "QuillonVersion.h"
#include "keywords/ReferenceNavigation.h"
#include "listing/AsciiListingWriter.h"
#include "listing/SaveName.h"
#include "load/ProgramLoader.h"

namespace quillon {

namespace {

constexpr int ClientWidth = 530;
constexpr int ClientHeight = 340;
const QString SaveTitle = QStringLiteral("Save File As...");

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

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Latin1(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The listing locked for as long as a load or a save runs.
class LockedPane {
  public:
    explicit LockedPane(ListingPane& pane) : pane_(pane) { pane_.Lock(); }
    ~LockedPane() { pane_.Unlock(); }
    LockedPane(const LockedPane&) = delete;
    LockedPane& operator=(const LockedPane&) = delete;

  private:
    ListingPane& pane_;
};

// The file a drop would open: one URL, naming an existing local file (as the
// open dialog only returns one); "" for text, several files, remote URLs and
// folders. Copying is the only action offered to the source, so that a file
// manager never deletes a file "moved" onto the window.
QString DroppedFile(const QMimeData* data, Qt::DropActions actions) {
    if (data == nullptr || !(actions & Qt::CopyAction) || !data->hasUrls()) return QString();
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) return QString();
    const QString path = urls.first().toLocalFile();
    return QFileInfo(path).isFile() ? QFileInfo(path).absoluteFilePath() : QString();
}

// The preferences are used as read, but QRect keeps a right and a bottom edge
// in int: a position and a size near the 32-bit limits would overflow it. Qt
// caps widget sizes at QWIDGETSIZE_MAX; positions get the same bound, far
// beyond any desktop.
QRect PlaceableShape(const TPrefs& prefs) {
    auto bounded = [](std::int32_t value, int low) {
        return std::clamp<int>(value, low, QWIDGETSIZE_MAX);
    };
    return QRect(bounded(prefs.X, -QWIDGETSIZE_MAX), bounded(prefs.Y, -QWIDGETSIZE_MAX),
                 bounded(prefs.W, 0), bounded(prefs.H, 0));
}

template <typename Control>
Control* Make(QWidget* parent, const char* name, const QString& text, int x, int y, int width,
              int height) {
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    if (!text.isEmpty()) {
        if constexpr (requires { control->setText(text); }) control->setText(text);
    }
    control->setGeometry(x, y, width, height);
    return control;
}

}  // namespace

template <typename Handler>
void MainWindow::Guarded(Handler handler) {
    try {
        handler();
    } catch (const std::bad_alloc&) {
        dialogs_.ShowError(this, StandardTitle(),
                           QStringLiteral("Not enough memory for this file."));
    } catch (const std::exception& e) {
        dialogs_.ShowError(this, StandardTitle(), QString::fromLocal8Bit(e.what()));
    }
}

MainWindow::MainWindow(Dialogs& dialogs) : QWidget(nullptr), dialogs_(dialogs), state_(pane_) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(StandardTitle());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setGeometry(0, 0, ClientWidth, ClientHeight);
    // The controls' fixed sizes were laid out for an 8-point dialog font of
    // about 10 pixels; the larger desktop default would cut "Token:" to "Toker".
    QFont controlFont = font();
    controlFont.setPixelSize(10);
    setFont(controlFont);
    CreateControls();
    ListingFont = QFont(QStringLiteral("Courier New"), 8);
    // Where Courier New is missing, any fixed-pitch family will do.
    ListingFont.setStyleHint(QFont::TypeWriter);
    ListingFont.setFixedPitch(true);
}

MainWindow::~MainWindow() = default;

void MainWindow::CreateControls() {
    FileLabel = Make<QLabel>(this, "FileLabel", QStringLiteral("File:"), 6, 8, 21, 15);
    FileNameBox = Make<QLineEdit>(this, "FileNameBox", {}, 30, 5, 120, 21);
    TokenLabel = Make<QLabel>(this, "TokenLabel", QStringLiteral("Token:"), 181, 10, 32, 15);
    TokenCombo = Make<QComboBox>(this, "TokenCombo", {}, 219, 5, 100, 20);
    ReferenceLabel =
        Make<QLabel>(this, "ReferenceLabel", QStringLiteral("Reference:"), 329, 10, 56, 15);
    ReferenceCombo = Make<QComboBox>(this, "ReferenceCombo", {}, 388, 5, 60, 20);
    BrowseButton = Make<QPushButton>(this, "BrowseButton", QStringLiteral(".."), 152, 4, 20, 23);
    Logo = Make<LogoCanvas>(this, "LogoCanvas", {}, 456, 3, 72, 28);
    BytesLabel = Make<QLabel>(this, "BytesLabel", QStringLiteral("Bytes:"), 6, 321, 35, 15);
    BytesBox = Make<QLineEdit>(this, "BytesBox", {}, 43, 318, 48, 20);
    LinesLabel = Make<QLabel>(this, "LinesLabel", QStringLiteral("Lines:"), 104, 321, 28, 15);
    LinesBox = Make<QLineEdit>(this, "LinesBox", {}, 138, 318, 47, 20);
    SaveButton = Make<QPushButton>(this, "SaveButton", QStringLiteral("Save"), 390, 316, 65, 23);
    QuitButton = Make<QPushButton>(this, "QuitButton", QStringLiteral("Quit"), 460, 316, 65, 23);
    WrapCheckbox =
        Make<QCheckBox>(this, "WrapCheckbox", QStringLiteral("Word Wrap"), 200, 320, 110, 16);

    // ".." is the window's default button and "Quit" its cancel button (see
    // keyPressEvent); a focused button takes Enter itself, as in a dialog.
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

    referenceLines_ = new QStringListModel(this);
    ReferenceCombo->setModel(referenceLines_);
    // The widths are fixed: do not measure thousands of items for a size hint.
    ReferenceCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(ReferenceCombo, &QComboBox::activated, this,
            [this](int index) { Guarded([this, index] { ReferenceChosen(index); }); });

    setAcceptDrops(true);
    for (QWidget* control : findChildren<QWidget*>()) PassDropsOn(control);
}

void MainWindow::PassDropsOn(QWidget* control) {
    // Qt gives a drop to the innermost widget under the pointer that accepts
    // drops; the read-only text fields and the listing would refuse it there.
    control->setAcceptDrops(false);
    for (QWidget* inner : control->findChildren<QWidget*>()) inner->setAcceptDrops(false);
}

void MainWindow::AnchorControls() {
    using A = AnchorLayout;
    anchors_ = new AnchorLayout(this);
    const std::pair<QWidget*, int> anchoring[] = {
        {FileLabel, A::Left | A::Top},       {FileNameBox, A::Left | A::Top},
        {TokenLabel, A::Right | A::Top},     {TokenCombo, A::Right | A::Top},
        {ReferenceLabel, A::Right | A::Top}, {ReferenceCombo, A::Right | A::Top},
        {BrowseButton, A::Left | A::Top},    {Logo, A::Right | A::Top},
        {BytesLabel, A::Left | A::Bottom},   {BytesBox, A::Left | A::Bottom},
        {LinesLabel, A::Left | A::Bottom},   {LinesBox, A::Left | A::Bottom},
        {SaveButton, A::Right | A::Bottom},  {QuitButton, A::Right | A::Bottom},
        {WrapCheckbox, A::Left | A::Bottom},
    };
    for (const auto& [control, edges] : anchoring) anchors_->Anchor(control, edges);
}

void MainWindow::InitWindow() {
    FileNameBox->setText(QStringLiteral("<None>"));
    BytesBox->setText(QStringLiteral("0"));
    LinesBox->setText(QStringLiteral("0"));
    AnchorControls();
    LoadPrefs();
    RebuildListingArea();
    setGeometry(PlaceableShape(Prefs));
    setMinimumSize(ClientWidth, ClientHeight);
    SaveButton->setEnabled(false);
    for (QLineEdit* box : {FileNameBox, BytesBox, LinesBox}) box->setReadOnly(true);
    LogoImage = QImage(QStringLiteral(":/Media/MSX.bmp"));
    Logo->SetImage(LogoImage);
    RememberShape();
    show();
}

void MainWindow::LoadPrefs() {
    if (LoadPrefsFile(PrefsFile, Prefs)) return;
    const QSize desktop = dialogs_.DesktopSize();
    Prefs = FirstRunPrefs(Prefs, desktop.width(), desktop.height());
    // Still the creation shape: the computed placement reaches the file at exit.
    SavePrefs();
}

void MainWindow::SavePrefs() {
    const QRect shape = RememberedShape();
    TPrefs written = Prefs;
    written.X = shape.x();
    written.Y = shape.y();
    written.W = shape.width();
    written.H = shape.height();
    SavePrefsFile(PrefsFile, written);
}

QRect MainWindow::RememberedShape() const {
    return isMinimized() ? shape_ : geometry();
}

void MainWindow::RememberShape() {
    // A minimised window keeps (or, on some systems, loses) its place; what
    // the user wants back is the shape from before.
    if (!isMinimized()) shape_ = geometry();
}

void MainWindow::RebuildListingArea() {
    QSize size(width() - 10, height() - 60);
    WrapCheckbox->setChecked(Prefs.Wrap != 0);
    if (ListingView* old = pane_.View()) {
        size = old->size();  // the anchoring has kept it in step with the window
        anchors_->removeWidget(old);
        pane_.Attach(nullptr);
        delete old;
    }
    auto* area = new ListingView(this, Prefs.Wrap != 0);
    area->setObjectName(QStringLiteral("ListingArea"));
    area->setGeometry(5, 30, size.width(), size.height());
    anchors_->Anchor(area, AnchorLayout::AllEdges);
    area->setFont(ListingFont);
    PassDropsOn(area);
    pane_.Attach(area);  // the text is carried over once, as one string
    area->show();
    connect(area, &ListingView::UserSelectionMoved, this,
            [this] { Guarded([this] { FillReferenceList(); }); });
    FillReferenceList();
    area->setFocus();
}

void MainWindow::OpenChosenFile() {
    const QStringList filters = {
        AnyCaseFilter(QStringLiteral("MSX-BASIC TOKEN File (.BAS)"), QStringLiteral("bas")),
        AnyCaseFilter(QStringLiteral("MSX-BASIC ASCII File (.ASC)"), QStringLiteral("asc")),
        QStringLiteral("All files (*)"),
    };
    const QString chosen = dialogs_.OpenFileName(this, QStringLiteral("Select File"), filters);
    if (chosen.isEmpty()) return;
    OpenFile(chosen);
}

void MainWindow::OpenFile(const QString& chosen) {
    // The core opens files by the system's own bytes for the name.
    const std::string path = QFile::encodeName(chosen).toStdString();

    PointerShape busy(Qt::WaitCursor);
    repaint();
    pane_.SetText("");
    const qsizetype cut = std::max(chosen.lastIndexOf(u'/'), chosen.lastIndexOf(u'\\'));
    FileNameBox->setText(chosen.mid(cut + 1));
    BytesBox->setText(QStringLiteral("0"));
    LinesBox->setText(QStringLiteral("0"));
    ShowTokenList({});
    repaint();
    {
        LockedPane locked(pane_);
        LoadOptions options;
        options.kind = IsTokenizedName(path) ? ProgramKind::Tokenized : ProgramKind::Ascii;
        // A program's load is announced before its file opens, a listing's
        // once it has opened: a listing that does not open leaves the title.
        if (options.kind == ProgramKind::Tokenized)
            setWindowTitle(LoadingTitle(options.kind));
        else
            options.opened = [this](ProgramKind kind) { setWindowTitle(LoadingTitle(kind)); };
        const LoadResult result = LoadProgram(state_, ByteSource::File(path), options);
        if (result.Loaded()) {
            BytesBox->setText(Latin1(FormatCount(result.size)));
            LinesBox->setText(Latin1(FormatCount(result.rowc)));
        }
        setWindowTitle(StandardTitle());
        if (RebuildsAfter(result)) RebuildListingArea();
    }
    // Disabling the window would take the focus from the listing; give it back.
    QWidget* focused = focusWidget();
    setEnabled(false);
    ShowTokenList(state_.Keywords.FillTokenList());
    setEnabled(true);
    if (focused != nullptr) focused->setFocus();
    SaveButton->setEnabled(true);
}

void MainWindow::ShowTokenList(const std::vector<std::string>& items) {
    TokenCombo->clear();
    ReferenceCombo->clear();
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
    SelectedTokenName = item.size() < 6 ? std::string() : item.substr(5);
    FillReferenceList();
}

void MainWindow::FillReferenceList() {
    const int k = TokenCombo->currentIndex();
    if (k < 0) return;
    const int tokenId = state_.Keywords.UsedTokenIds[static_cast<std::size_t>(k)];
    pane_.View()->setFocus();
    QStringList lines;
    for (const std::string& line : SplitReferenceList(state_.Keywords.Entry(tokenId).ref))
        lines << Latin1(line);
    referenceLines_->setStringList(lines);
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
    if (const auto found = FindKeywordOnLine(state_.ListingText, line, SelectedTokenName))
        area->SelectRange(static_cast<int>(found->start), static_cast<int>(found->length));
}

void MainWindow::SaveClicked() {
    PointerShape busy(Qt::WaitCursor);
    LockedPane locked(pane_);
    SaveListingAs();
}

void MainWindow::SaveListingAs() {
    const QStringList filters = {
        AnyCaseFilter(QStringLiteral("MSX-BASIC Ascii File (.ASC)"), QStringLiteral("asc")),
        QStringLiteral("All files (*)"),
    };
    const QString chosen = dialogs_.SaveFileName(this, SaveTitle, filters, QStringLiteral("asc"));
    if (chosen.isEmpty()) return;
    const std::string target =
        SaveTargetPath(QFile::encodeName(chosen).toStdString(), QFileInfo::exists(chosen));
    const QString path = QFile::decodeName(QByteArray::fromStdString(target));
    // The dialog asked about the name it was given; an upper-cased name can
    // be another file that exists, and replacing it needs the same question.
    if (path != chosen && QFileInfo::exists(path) &&
        !dialogs_.ConfirmReplace(this, SaveTitle, path))
        return;

    const std::string bytes = AsciiListingBytes(state_.ListingText);
    const auto size = static_cast<qint64>(bytes.size());
    // QSaveFile writes beside the target and renames only a complete file over it.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), size) == size && file.commit())
        return;
    dialogs_.ShowError(
        this, SaveTitle,
        QStringLiteral("The listing could not be saved as %1:\n%2").arg(path, file.errorString()));
}

void MainWindow::WrapClicked() {
    Prefs.Wrap = Prefs.Wrap == 0 ? 1 : 0;
    RebuildListingArea();
}

void MainWindow::RequestQuit() {
    QuitRequested = true;
    QCoreApplication::exit(0);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The close box ends the program just as "Quit" does.
    RequestQuit();
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedFile(event->mimeData(), event->possibleActions()).isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData(), event->possibleActions());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Opened once the drop has been answered, so that the file manager is not
    // kept waiting (its pointer neither) while a long listing loads.
    QMetaObject::invokeMethod(
        this, [this, path] { Guarded([this, &path] { OpenFile(path); }); }, Qt::QueuedConnection);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Keys that the focused control did not take, as a dialog handles them.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: BrowseButton->click(); return;
        case Qt::Key_Escape: QuitButton->click(); return;
        default: QWidget::keyPressEvent(event);
    }
}

void MainWindow::moveEvent(QMoveEvent* event) {
    RememberShape();
    QWidget::moveEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    RememberShape();
    QWidget::resizeEvent(event);
}

}  // namespace quillon
