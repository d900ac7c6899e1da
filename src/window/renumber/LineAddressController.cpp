#include "LineAddressController.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <functional>

#include "listing/ProgramState.h"
#include "window/app/AnchorLayout.h"
#include "window/app/Latin1Text.h"
#include "window/open/OpenedFile.h"
#include "window/open/OpenedProgramBytes.h"
#include "window/pane/ListingWidget.h"

namespace quillon {

namespace {

// Between Word Wrap (which ends at 310) and Save (which starts at 390), on
// the counters' row; it widens with the window, as Save moves right.
const QRect FieldPlace(312, 321, 74, 15);

}  // namespace

LineAddressController::LineAddressController(QWidget& window, AnchorLayout& anchors,
                                             const ProgramState& state, const OpenedFile& opened)
    : state_(state), opened_(opened) {
    field_ = new QLabel(&window);
    field_->setObjectName(QStringLiteral("CaretLine"));
    field_->setAccessibleName(QStringLiteral("Line at the caret"));
    field_->setGeometry(FieldPlace);
    field_->setTextFormat(Qt::PlainText);
    anchors.Anchor(field_, AnchorLayout::Left | AnchorLayout::Right | AnchorLayout::Bottom);
    field_->installEventFilter(this);
}

LineAddressController::~LineAddressController() = default;

void LineAddressController::ViewShown(ListingWidget& view) {
    view_ = &view;
    connect(&view, &QPlainTextEdit::cursorPositionChanged, this,
            &LineAddressController::ShowCaretLine);
    Follow();
    ShowCaretLine();
}

bool LineAddressController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::Resize) ShowCaretLine();
    return false;
}

void LineAddressController::Follow() {
    // The same file with the same listing has the same lines: a rebuild for
    // word wrap or the zoom reads nothing again.
    const std::string& listing = state_.ListingText;
    const std::string followed = Latin1(opened_.Path()) + '\n' +
                                 (opened_.ShowsItsListing() ? "shown" : "failed") + '\n' +
                                 std::to_string(std::hash<std::string>()(listing));
    if (followed == followed_) return;
    followed_ = followed;
    layout_ = ProgramLayout();
    lines_.clear();
    lineStarts_.clear();
    OpenedProgram program;
    if (opened_.Path().isEmpty() || !opened_.ShowsItsListing() ||
        !ReadOpenedProgram(opened_, program))
        return;
    layout_ = LayoutOfProgram(program.bytes, program.kind);
    lines_ = ListingLinesInMemory(listing, program.kind, layout_);
    for (std::size_t at = 0; at < listing.size(); at = listing.find('\n', at) + 1) {
        lineStarts_.push_back(at);
        if (listing.find('\n', at) == std::string::npos) break;
    }
}

void LineAddressController::ShowCaretLine() {
    const LineInMemory* line = nullptr;
    if (view_ && !lineStarts_.empty()) {
        const std::size_t caret = view_->CaretByte();
        const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), caret);
        const auto index = static_cast<std::size_t>(after - lineStarts_.begin()) - 1;
        if (index < lines_.size()) line = lines_[index];
    }
    if (line == nullptr) {
        field_->clear();
        field_->setToolTip(QString());
        return;
    }
    const QString whole = Latin1(LineInMemoryText(*line));
    const QString shorter = Latin1(ShortLineInMemoryText(*line));
    const QString address = shorter.left(shorter.indexOf(u','));
    const QFontMetrics metrics = field_->fontMetrics();
    const int room = field_->width();
    field_->setText(metrics.horizontalAdvance(whole) <= room     ? whole
                    : metrics.horizontalAdvance(shorter) <= room ? shorter
                                                                 : address);
    field_->setToolTip(whole);
    field_->setAccessibleDescription(whole);
}

}  // namespace quillon
