#include "GotoLineController.h"

#include "keywords/ProgramCodes.h"
#include "listing/ListingSearch.h"
#include "listing/ProgramState.h"
#include "msxreading/CrunchedKeywordPlace.h"
#include "window/app/Dialogs.h"
#include "window/app/PointerShape.h"
#include "window/pane/ListingDocument.h"
#include "window/pane/ListingWidget.h"
#include "window/pane/NoticeLabel.h"

namespace quillon {

GotoLineController::GotoLineController(QWidget& window, Dialogs& dialogs, ListingDocument& pane,
                                       const ProgramState& state, NoticeLabel& notice,
                                       const HandlerGuard& guard)
    : window_(window), dialogs_(dialogs), pane_(pane), state_(state), notice_(notice) {
    gotoAction_ = AddWindowAction(window_, *this, guard, QStringLiteral("&Go to Line..."),
                                  QKeySequence(Qt::CTRL | Qt::Key_G), [this] { GotoLine(); });
}

void GotoLineController::GotoLine() {
    ListingWidget* view = pane_.View();
    const auto here = LineNumberAt(state_.ListingText, view->CaretByte());
    const auto number = dialogs_.AskLineNumber(&window_, QStringLiteral("Go to Line"),
                                               QStringLiteral("BASIC line number:"),
                                               here ? static_cast<int>(*here) : 0);
    view->setFocus();
    if (!number) return;
    SelectLine(static_cast<std::uint32_t>(*number));
}

void GotoLineController::SelectLine(std::uint32_t number) {
    PointerShape busy(Qt::WaitCursor);
    // A listing read as MSX-BASIC reads it has its line where MSX-BASIC
    // keeps it: indented, or the later of two with one number.
    if (state_.CurrentFile.msxReading && number <= codes::HighestLineNumber)
        if (const auto kept = FindKeptLine(state_.ListingText, static_cast<std::int32_t>(number)))
            return pane_.View()->SelectBytes(kept->start, kept->length);
    const auto line = FindProgramLine(state_.ListingText, number);
    if (!line) return notice_.Show(QStringLiteral("The listing has no numbered lines"));
    pane_.View()->SelectBytes(line->start, line->length);
    if (line->number != number)
        notice_.Show(
            QStringLiteral("There is no line %1: line %2 is shown").arg(number).arg(line->number));
}

}  // namespace quillon
