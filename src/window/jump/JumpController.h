#pragma once

#include <QPointer>

#include <memory>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "program/ListingLineSpans.h"
#include "program/ProgramMap.h"
#include "window/app/ListingController.h"
#include "window/pane/ListingWidget.h"

class QMenu;

namespace quillon {

class ByteSource;
class GotoLineController;
class ListingDocument;
class NoticeLabel;
class ProgramState;
enum class ProgramKind;

// Following the program: with the caret on a jump's line number, F12 (or
// Ctrl and a click on the number, or "Go to Line N" in the listing's menu)
// goes to the line it names, as Go to Line does; Alt+Left comes back to where
// the jump was made, Alt+Right goes forward again. The listing's menu lists
// the lines that jump to the line clicked ("Jumps to this line") and the
// lines that use the variable clicked ("Uses of SC"); a jump to a line that
// does not exist is underlined in red.
class JumpController : public ListingController {
  public:
    JumpController(QWidget& window, ListingDocument& pane, const ProgramState& state,
                   GotoLineController& gotoLine, NoticeLabel& notice, const HandlerGuard& guard);
    ~JumpController() override;

    // After a load that worked: the map of the program, from its bytes
    // (source) or, for an ASCII listing, its text; the history starts anew.
    // What the map reveals, for the notice: the jumps to lines that do not
    // exist, and the names that are one variable (none when nothing is).
    std::vector<std::string> ProgramLoaded(const ByteSource& source, ProgramKind kind);
    // After a load that failed: no program.
    void Forget();

    // F12: the jump at the caret, when it is on the number or right after it.
    void FollowJumpAtCaret();
    // Goes to the line the jump at the listing's byte at names; false when
    // there is no jump there.
    bool FollowJumpAt(std::size_t byte);
    // Alt+Left and Alt+Right.
    void Back();
    void Forward();

    const ProgramMap& Map() const { return map_; }

    void FitView(ListingWidget& view) override;
    QList<QAction*> MenuActions() const override { return {followAction_, jumpsHere_, uses_}; }

  protected:
    // Ctrl and a click on a jump's number.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The listing line that holds the byte at byte: where it starts, and its
    // jumps and names.
    struct LineAt {
        std::size_t start = 0;
        ListingLineSpans spans;
    };
    std::optional<LineAt> Line(std::size_t byte) const;
    // The line a jump of line names; -1 when it names none (a pointer at no line).
    std::int32_t TargetOf(const LineAt& line, std::size_t jump) const;
    // The jump of line whose number holds the byte at byte or ends right before it.
    static std::optional<std::size_t> JumpAt(const LineAt& line, std::size_t byte);
    // Goes to the program line number, keeping where it left for Back.
    void Go(std::int32_t number);
    // Back and Forward: to the place last kept in from, keeping where the
    // listing was in to; none is the notice when from is empty.
    void Return(std::vector<ListingWidget::Place>& from, std::vector<ListingWidget::Place>& to,
                const QString& none);
    // Fits the menu's actions to the listing's byte at byte.
    void FitMenu(std::size_t byte);
    // A submenu of lines, each going to its line when chosen.
    void FillLines(QMenu& menu, const std::vector<std::int32_t>& lines);
    // The marks of the jumps to lines that do not exist on a listing line.
    void MarkMissing(std::string_view line, std::vector<ListingWidget::Mark>& marks) const;
    // What the notice tells of the map, a clause each.
    std::vector<std::string> NoticeClauses() const;

    QWidget& window_;
    ListingDocument& pane_;
    const ProgramState& state_;
    GotoLineController& gotoLine_;
    NoticeLabel& notice_;
    const HandlerGuard& guard_;
    ProgramMap map_;
    bool mapped_ = false;
    // Where jumps left from (back_) and where Back left from (forward_).
    std::vector<ListingWidget::Place> back_;
    std::vector<ListingWidget::Place> forward_;
    QPointer<ListingWidget> view_;
    QAction* followAction_;
    QAction* jumpsHere_;
    QAction* uses_;
    std::unique_ptr<QMenu> jumpsHereMenu_;
    std::unique_ptr<QMenu> usesMenu_;
    std::int32_t menuTarget_ = -1;  // the line "Go to Line N" goes to
};

}  // namespace quillon
