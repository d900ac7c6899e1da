#include "JumpController.h"

#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

#include "keywords/ProgramCodes.h"
#include "listing/ListingSearch.h"
#include "listing/ProgramState.h"
#include "load/ProgramLoader.h"
#include "program/FindingsSummary.h"
#include "window/app/Latin1Text.h"
#include "window/find/GotoLineController.h"
#include "window/pane/ListingDocument.h"
#include "window/pane/NoticeLabel.h"

namespace quillon {

namespace {

// How many lines a submenu lists, and how much of each line's text.
constexpr std::size_t MenuLines = 40;
constexpr std::size_t MenuLineText = 60;

QTextCharFormat MissingLineFormat() {
    // As spelling errors are marked.
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    format.setUnderlineColor(Qt::red);
    return format;
}

}  // namespace

JumpController::JumpController(QWidget& window, ListingDocument& pane, const ProgramState& state,
                               GotoLineController& gotoLine, NoticeLabel& notice,
                               const HandlerGuard& guard)
    : window_(window),
      pane_(pane),
      state_(state),
      gotoLine_(gotoLine),
      notice_(notice),
      guard_(guard),
      jumpsHereMenu_(std::make_unique<QMenu>(QStringLiteral("&Jumps to this line"))),
      usesMenu_(std::make_unique<QMenu>()) {
    followAction_ = new QAction(QStringLiteral("Go to &Line"), this);
    // Shown in the menu, and taken there; the window's F12 is its own.
    followAction_->setShortcut(QKeySequence(Qt::Key_F12));
    followAction_->setShortcutContext(Qt::WidgetShortcut);
    connect(followAction_, &QAction::triggered, this, guard_.Slot([this] {
        if (menuTarget_ >= 0) Go(menuTarget_);
    }));
    jumpsHere_ = jumpsHereMenu_->menuAction();
    uses_ = usesMenu_->menuAction();
    for (QAction* action : {followAction_, jumpsHere_, uses_}) action->setVisible(false);
    AddShortcut(window_, *this, guard_, QKeySequence(Qt::Key_F12), [this] { FollowJumpAtCaret(); });
    AddShortcut(window_, *this, guard_, QKeySequence(Qt::ALT | Qt::Key_Left), [this] { Back(); });
    AddShortcut(window_, *this, guard_, QKeySequence(Qt::ALT | Qt::Key_Right),
                [this] { Forward(); });
}

JumpController::~JumpController() = default;

std::vector<std::string> JumpController::ProgramLoaded(const ByteSource& source, ProgramKind kind) {
    map_ = kind == ProgramKind::Tokenized ? MapTokenizedProgram(source)
                                          : MapAsciiListing(state_.ListingText);
    mapped_ = true;
    back_.clear();
    forward_.clear();
    return NoticeClauses();
}

void JumpController::Forget() {
    map_ = ProgramMap();
    mapped_ = false;
    back_.clear();
    forward_.clear();
}

std::vector<std::string> JumpController::NoticeClauses() const {
    return FindingsSummary(map_);
}

std::optional<JumpController::LineAt> JumpController::Line(std::size_t byte) const {
    const std::string& text = state_.ListingText;
    if (!mapped_ || byte > text.size()) return std::nullopt;
    LineAt line;
    line.start = byte == 0 ? 0 : text.rfind('\n', byte - 1) + 1;
    const std::size_t end = std::min(text.find('\n', line.start), text.size());
    line.spans = SpansOfListingLine(std::string_view(text).substr(line.start, end - line.start));
    return line;
}

std::optional<std::size_t> JumpController::JumpAt(const LineAt& line, std::size_t byte) {
    const std::size_t at = byte - line.start;
    for (std::size_t i = 0; i < line.spans.jumps.size(); ++i)
        if (line.spans.jumps[i].begin <= at && at <= line.spans.jumps[i].end) return i;
    return std::nullopt;
}

std::int32_t JumpController::TargetOf(const LineAt& line, std::size_t jump) const {
    const ListingLineSpans::Jump& span = line.spans.jumps[jump];
    if (!span.refused.empty()) return -1;
    if (!span.ref.pointer) return span.ref.value;
    // The viewer shows a line pointer unnamed; the map, made from the
    // program's bytes, has the same jumps of the line in the same order.
    const std::vector<ProgramMap::Line>& lines = map_.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].number != line.spans.start->number) continue;
        const auto jumps = map_.JumpsOf(i);
        if (jumps.size() != line.spans.jumps.size()) return -1;
        return jumps[jump].target;
    }
    return -1;
}

void JumpController::FollowJumpAtCaret() {
    ListingWidget* view = pane_.View();
    if (view == nullptr || !FollowJumpAt(view->CaretByte()))
        notice_.Show(QStringLiteral("The caret is on no line number of a jump"));
}

bool JumpController::FollowJumpAt(std::size_t byte) {
    const std::optional<LineAt> line = Line(byte);
    if (!line) return false;
    const std::optional<std::size_t> jump = JumpAt(*line, byte);
    if (!jump) return false;
    const std::int32_t target = TargetOf(*line, *jump);
    if (const std::string& refused = line->spans.jumps[*jump].refused; !refused.empty())
        notice_.Show(QStringLiteral("MSX-BASIC has no line %1: line numbers end at %2")
                         .arg(Latin1(refused))
                         .arg(codes::HighestLineNumber));
    else if (target < 0)
        notice_.Show(QStringLiteral("This line pointer points at no line"));
    else
        Go(target);
    return true;
}

void JumpController::Go(std::int32_t number) {
    ListingWidget* view = pane_.View();
    if (view == nullptr) return;
    if (!map_.HasLine(number))
        return notice_.Show(QStringLiteral("Line %1 does not exist").arg(number));
    back_.push_back(view->CurrentPlace());
    forward_.clear();
    gotoLine_.SelectLine(static_cast<std::uint32_t>(number));
    view->setFocus();
}

void JumpController::Back() {
    Return(back_, forward_, QStringLiteral("No jump to go back from"));
}

void JumpController::Forward() {
    Return(forward_, back_, QStringLiteral("No jump to go forward to"));
}

void JumpController::Return(std::vector<ListingWidget::Place>& from,
                            std::vector<ListingWidget::Place>& to, const QString& none) {
    ListingWidget* view = pane_.View();
    if (view == nullptr || from.empty()) return notice_.Show(none);
    to.push_back(view->CurrentPlace());
    view->RestorePlace(from.back());
    from.pop_back();
    view->setFocus();
}

void JumpController::FillLines(QMenu& menu, const std::vector<std::int32_t>& lines) {
    menu.clear();
    const std::string& text = state_.ListingText;
    for (std::size_t i = 0; i < lines.size() && i < MenuLines; ++i) {
        const std::int32_t number = lines[i];
        std::string shown = std::to_string(number);
        if (const auto line = FindProgramLine(text, static_cast<std::uint32_t>(number))) {
            shown = text.substr(line->start, std::min(line->length, MenuLineText));
            if (line->length > MenuLineText) shown += "...";
        }
        // Qt reads a lone & as the mark of a shortcut letter.
        QAction* item = menu.addAction(Latin1(shown).replace(u'&', QStringLiteral("&&")));
        connect(item, &QAction::triggered, this, guard_.Slot([this, number] { Go(number); }));
    }
    if (lines.size() > MenuLines) {
        QAction* more =
            menu.addAction(QStringLiteral("and %1 more lines").arg(lines.size() - MenuLines));
        more->setEnabled(false);
    }
}

void JumpController::FitMenu(std::size_t byte) {
    for (QAction* action : {followAction_, jumpsHere_, uses_}) action->setVisible(false);
    menuTarget_ = -1;
    const std::optional<LineAt> line = Line(byte);
    if (!line || !line->spans.start) return;
    if (const std::optional<std::size_t> jump = JumpAt(*line, byte)) {
        menuTarget_ = TargetOf(*line, *jump);
        followAction_->setText(menuTarget_ >= 0 ? QStringLiteral("Go to &Line %1").arg(menuTarget_)
                                                : QStringLiteral("Go to &Line"));
        followAction_->setEnabled(menuTarget_ >= 0 && map_.HasLine(menuTarget_));
        followAction_->setVisible(true);
    }
    const auto from = map_.JumpsTo(line->spans.start->number);
    FillLines(*jumpsHereMenu_, std::vector<std::int32_t>(from.begin(), from.end()));
    jumpsHere_->setEnabled(!from.empty());
    jumpsHere_->setVisible(true);
    const std::size_t at = byte - line->start;
    for (const ListingLineSpans::Name& name : line->spans.names) {
        if (at < name.begin || at > name.end) continue;
        const ProgramMap::Variable* variable = map_.Find(map_.Resolved(name.written));
        if (variable == nullptr) break;
        usesMenu_->setTitle(
            QStringLiteral("&Uses of ") +
            Latin1(map_.NameText(variable->name)).replace(u'&', QStringLiteral("&&")));
        FillLines(*usesMenu_, variable->lines);
        uses_->setVisible(true);
        break;
    }
}

void JumpController::MarkMissing(std::string_view line,
                                 std::vector<ListingWidget::Mark>& marks) const {
    const ListingLineSpans spans = SpansOfListingLine(line);
    if (!spans.start) return;
    LineAt at{0, spans};
    for (std::size_t i = 0; i < spans.jumps.size(); ++i) {
        const ListingLineSpans::Jump& jump = spans.jumps[i];
        if (jump.ref.kind != JumpKind::Jump) continue;
        const std::int32_t target = TargetOf(at, i);
        if (target >= 0 && map_.HasLine(target)) continue;
        marks.push_back({static_cast<std::uint32_t>(jump.begin),
                         static_cast<std::uint32_t>(jump.end - jump.begin)});
    }
}

void JumpController::FitView(ListingWidget& view) {
    view_ = &view;
    view.viewport()->installEventFilter(this);
    connect(&view, &ListingWidget::ContextMenuAt, this,
            [this](std::size_t byte) { guard_.Run([this, byte] { FitMenu(byte); }); });
    // Most programs jump to no missing line: their lines are not looked at.
    // A line MSX-BASIC refuses may hold a line number it refuses.
    const bool anyMissing =
        mapped_ &&
        (std::any_of(map_.Jumps().begin(), map_.Jumps().end(),
                     [&](const auto& jump) {
                         return jump.kind == JumpKind::Jump && !map_.HasLine(jump.target);
                     }) ||
         std::any_of(map_.ListingNotes().begin(), map_.ListingNotes().end(), [](const auto& note) {
             return note.kind == ProgramMap::ListingNote::Kind::Refused;
         }));
    if (anyMissing)
        view.SetLineMarker(
            [this](std::string_view line, std::vector<ListingWidget::Mark>& marks) {
                MarkMissing(line, marks);
            },
            MissingLineFormat());
}

bool JumpController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress || view_ == nullptr ||
        watched != view_->viewport())
        return false;
    const auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() != Qt::LeftButton || !(press->modifiers() & Qt::ControlModifier))
        return false;
    const std::size_t byte =
        view_->BytePosition(view_->cursorForPosition(press->position().toPoint()).position());
    bool followed = false;
    guard_.Run([&] { followed = FollowJumpAt(byte); });
    return followed;
}

}  // namespace quillon
