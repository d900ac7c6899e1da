#include "ViewOptions.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QMenu>

#include <algorithm>

#include "FontMenu.h"
#include "colouring/LineColouring.h"
#include "listing/ProgramState.h"
#include "msxreading/CrunchedLineClassifier.h"
#include "window/app/AccessLetters.h"
#include "window/app/Latin1Text.h"
#include "window/open/OpenedFile.h"
#include "window/pane/ListingDocument.h"
#include "window/pane/ListingWidget.h"
#include "window/pane/MsxFont.h"

namespace quillon {

ViewOptions::ViewOptions(QWidget& window, QCheckBox& wrapBox, ListingDocument& pane, TPrefs& prefs,
                         const ProgramState& state, const OpenedFile& opened,
                         const HandlerGuard& guard, std::function<void()> rebuild,
                         std::function<void()> reread)
    : window_(window),
      wrapBox_(wrapBox),
      pane_(pane),
      prefs_(prefs),
      opened_(opened),
      guard_(guard),
      rebuild_(std::move(rebuild)),
      reread_(std::move(reread)),
      state_(state),
      systemFont_(QStringLiteral("Courier New"), ListingPointSize),
      classifier_(std::make_unique<ScannerLineClassifier>(state.Keywords)),
      msxClassifier_(std::make_unique<CrunchedLineClassifier>()) {
    // Where Courier New is missing, any fixed-pitch family will do.
    systemFont_.setStyleHint(QFont::TypeWriter);
    systemFont_.setFixedPitch(true);

    connect(&wrapBox_, &QCheckBox::clicked, this, guard_.Slot([this] { WrapClicked(); }));
    // The same switch as the check box, which stays the one that counts.
    wrapAction_ = new QAction(QStringLiteral("&Word Wrap"), &window_);
    wrapAction_->setCheckable(true);
    connect(wrapAction_, &QAction::triggered, &wrapBox_, &QCheckBox::click);
    coloursAction_ = new QAction(QStringLiteral("C&olours"), &window_);
    // Found by this name, which stays whatever its text and access letter.
    coloursAction_->setObjectName(QStringLiteral("ColoursAction"));
    coloursAction_->setCheckable(true);
    connect(coloursAction_, &QAction::triggered, this, guard_.Slot([this] { ColoursClicked(); }));
    msxReadingAction_ = new QAction(QStringLiteral("Read listings as &MSX-BASIC does"), &window_);
    msxReadingAction_->setObjectName(QStringLiteral("MsxReadingAction"));
    msxReadingAction_->setCheckable(true);
    connect(msxReadingAction_, &QAction::triggered, this,
            guard_.Slot([this] { SetMsxReading(!prefs_.MsxReading); }));
    CreateCharacterSetMenu();
    fontMenu_ = std::make_unique<FontMenu>(
        [this](FontChoice font) { guard_.Run([this, font] { ChooseFont(font); }); });
    CreateZoomShortcuts();
}

ViewOptions::~ViewOptions() = default;

void ViewOptions::CreateZoomShortcuts() {
    // Ctrl+= as well: on many layouts "+" needs Shift, and "=" shares its key.
    // The same keys twice would be ambiguous and do nothing.
    QList<QKeySequence> zoomIn = {QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                  QKeySequence(Qt::CTRL | Qt::Key_Equal)};
    QList<QKeySequence> zoomOut = {QKeySequence(Qt::CTRL | Qt::Key_Minus)};
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::ZoomIn))
        if (!zoomIn.contains(keys)) zoomIn << keys;
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::ZoomOut))
        if (!zoomOut.contains(keys)) zoomOut << keys;
    for (const QKeySequence& keys : zoomIn)
        AddShortcut(window_, *this, guard_, keys, [this] { ZoomListing(1); });
    for (const QKeySequence& keys : zoomOut)
        AddShortcut(window_, *this, guard_, keys, [this] { ZoomListing(-1); });
    AddShortcut(window_, *this, guard_, QKeySequence(Qt::CTRL | Qt::Key_0),
                [this] { ResetZoom(); });
}

void ViewOptions::CreateCharacterSetMenu() {
    charsetMenu_ = std::make_unique<QMenu>(QStringLiteral("Character &set"));
    charsetMenu_->setObjectName(QStringLiteral("CharacterSetMenu"));
    charsetActions_ = new QActionGroup(&window_);
    QString taken;
    for (const CharacterSetInfo& info : CharacterSets()) {
        QAction* action =
            charsetMenu_->addAction(WithAccessLetter(Latin1(info.description), taken));
        action->setCheckable(true);
        action->setData(static_cast<int>(info.set));
        charsetActions_->addAction(action);
        const CharacterSet set = info.set;
        connect(action, &QAction::triggered, this,
                guard_.Slot([this, set] { ChooseCharacterSet(set); }));
    }
}

QList<QAction*> ViewOptions::MenuActions() const {
    return {coloursAction_, wrapAction_, charsetMenu_->menuAction(), fontMenu_->menuAction(),
            msxReadingAction_};
}

void ViewOptions::FitView(ListingWidget& view) {
    wrapBox_.setChecked(prefs_.Wrap != 0);
    wrapAction_->setChecked(prefs_.Wrap != 0);
    coloursAction_->setChecked(prefs_.Colours != 0);
    msxReadingAction_->setChecked(prefs_.MsxReading);
    view.setFont(ListingFont());
    ColourListing(view);
    // The old widget is gone: the text is not shown twice.
    ChooseCharacterSet(prefs_.Charset);
}

void ViewOptions::ViewShown(ListingWidget& view) {
    connect(&view, &ListingWidget::ZoomRequested, this, &ViewOptions::ZoomListing);
}

void ViewOptions::ChooseCharacterSet(CharacterSet set) {
    prefs_.Charset = set;
    for (QAction* action : charsetActions_->actions())
        action->setChecked(action->data().toInt() == static_cast<int>(set));
    fontMenu_->Show(prefs_.Font, set);
    // Each set has its own MSX font.
    if (ListingWidget* view = pane_.View(); view != nullptr && prefs_.Font == FontChoice::Msx)
        view->setFont(ListingFont());
    pane_.SetCharacterSet(set);
}

void ViewOptions::ChooseFont(FontChoice font) {
    prefs_.Font = font;
    fontMenu_->Show(font, prefs_.Charset);
    if (ListingWidget* view = pane_.View()) view->setFont(ListingFont());
}

QFont ViewOptions::ListingFont() const {
    if (prefs_.Font == FontChoice::Msx) return MsxFont(prefs_.Charset, prefs_.MsxScale);
    QFont font = systemFont_;
    font.setPointSize(ListingPointSize + std::clamp(prefs_.Zoom, MinZoom, MaxZoom));
    return font;
}

void ViewOptions::KeepZoomInRange() {
    prefs_.Zoom = std::clamp(prefs_.Zoom, MinZoom, MaxZoom);
    prefs_.MsxScale = std::clamp(prefs_.MsxScale, MinMsxScale, MaxMsxScale);
}

void ViewOptions::ZoomListing(int steps) {
    const bool msx = prefs_.Font == FontChoice::Msx;
    std::int32_t& zoom = msx ? prefs_.MsxScale : prefs_.Zoom;
    const int zoomed = msx ? std::clamp(zoom + steps, MinMsxScale, MaxMsxScale)
                           : std::clamp(zoom + steps, MinZoom, MaxZoom);
    if (zoomed == zoom) return;
    zoom = zoomed;
    if (ListingWidget* view = pane_.View()) view->setFont(ListingFont());
}

void ViewOptions::ResetZoom() {
    ZoomListing(prefs_.Font == FontChoice::Msx ? DefaultMsxScale - prefs_.MsxScale : -prefs_.Zoom);
}

void ViewOptions::WrapClicked() {
    prefs_.Wrap = prefs_.Wrap == 0 ? 1 : 0;
    // The new widget shows the same place: the line at the top, the selection.
    const ListingWidget::Place place = pane_.View()->CurrentPlace();
    rebuild_();
    pane_.View()->RestorePlace(place);
}

void ViewOptions::ColoursClicked() {
    prefs_.Colours = prefs_.Colours == 0 ? 1 : 0;
    coloursAction_->setChecked(prefs_.Colours != 0);
    ColourListing();
}

void ViewOptions::SetMsxReading(bool on) {
    prefs_.MsxReading = on;
    msxReadingAction_->setChecked(on);
    // The keywords, colours and places of a listing come from its load.
    reread_();
}

void ViewOptions::ColourListing() {
    if (ListingWidget* view = pane_.View()) ColourListing(*view);
}

void ViewOptions::ColourListing(ListingWidget& view) {
    // A failed load leaves a message in the pane, which is no program text:
    // "GOTO.DSK holds no files" has no keyword in it.
    const bool program = prefs_.Colours != 0 && opened_.ShowsItsListing();
    const LineClassifier* classifier =
        state_.CurrentFile.msxReading ? msxClassifier_.get() : classifier_.get();
    view.SetColouring(program ? classifier : nullptr);
}

}  // namespace quillon
