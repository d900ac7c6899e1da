#include "RenumberController.h"

#include <QDir>
#include <QFileInfo>

#include <string>

#include "renumber/ProgramRenumber.h"
#include "renumber/RenumberSummary.h"
#include "window/app/Dialogs.h"
#include "window/app/Latin1Text.h"
#include "window/app/PointerShape.h"
#include "window/open/OpenedFile.h"
#include "window/open/OpenedProgramBytes.h"
#include "window/pane/ListingDocument.h"
#include "window/pane/NoticeLabel.h"
#include "window/save/ChosenFileWriter.h"

namespace quillon {

namespace {

const QString RenumberTitle = QStringLiteral("Renumber");
const QString SaveTitle = QStringLiteral("Save Renumbered Program As");

// Whether two names are one file (a link, another letter case on a disk that
// ignores it): then the open file would be written over.
bool SameFile(const QString& a, const QString& b) {
    const QFileInfo first(a), second(b);
    if (!first.exists() || !second.exists()) return false;
    return first.canonicalFilePath() == second.canonicalFilePath();
}

}  // namespace

RenumberController::RenumberController(QWidget& window, Dialogs& dialogs, ListingDocument& pane,
                                       const OpenedFile& opened, NoticeLabel& notice,
                                       const HandlerGuard& guard)
    : window_(window), dialogs_(dialogs), pane_(pane), opened_(opened), notice_(notice) {
    renumber_ = new QAction(QStringLiteral("&Renumber..."), &window_);
    connect(renumber_, &QAction::triggered, this, guard.Slot([this] { Renumber(); }));
}

void RenumberController::Renumber() {
    // Nothing is open before the first load.
    if (opened_.Path().isEmpty()) return;
    if (!opened_.ShowsItsListing())
        return ShowNothingToWrite(dialogs_, &window_, RenumberTitle, QStringLiteral("renumber"),
                                  opened_.FailedLoad(), opened_.LoadCancelled());
    PointerShape busy(Qt::WaitCursor);
    LockedPane locked(pane_);
    OpenedProgram program;
    if (!ReadOpenedProgram(opened_, program))
        return dialogs_.ShowError(&window_, RenumberTitle,
                                  QStringLiteral("The program could not be read again from ") +
                                      opened_.Path() + QStringLiteral(", nothing is renumbered."));
    const std::string& bytes = program.bytes;
    const ProgramKind kind = program.kind;
    const std::optional<RenumberRequest> request =
        dialogs_.AskRenumber(&window_, RenumberRequest{}, [&](const RenumberRequest& numbers) {
            const RenumberResult result = RenumberProgram(bytes, kind, numbers);
            return RenumberPreview{Latin1(RenumberSummary(result)), result.Renumbered()};
        });
    if (!request) return;
    const RenumberResult result = RenumberProgram(bytes, kind, *request);
    if (!result.Renumbered())
        return dialogs_.ShowError(
            &window_, RenumberTitle,
            QStringLiteral("The program is not renumbered:\n") + Latin1(result.message));
    const bool tokenized = kind == ProgramKind::Tokenized;
    const QString suffix = tokenized ? QStringLiteral(".BAS") : QStringLiteral(".ASC");
    const std::optional<MemberPath>& member = opened_.Member();
    const QString open = member ? member->image : opened_.Path();
    QString proposed = member ? ProposedNameBeside(member->image, member->member, suffix)
                              : ProposedNameBeside(opened_.Path(), suffix);
    // The open file's own name is not offered: GAME~2.BAS beside GAME.BAS,
    // as --extract names a file whose name is taken.
    if (SameFile(proposed, open)) {
        const QFileInfo taken(proposed);
        proposed = taken.dir().filePath(taken.completeBaseName() + QStringLiteral("~2") + suffix);
    }
    const QString chosen =
        ChooseSaveFile(dialogs_, &window_, SaveTitle,
                       tokenized ? QStringLiteral("MSX-BASIC File (.BAS)")
                                 : QStringLiteral("MSX-BASIC Ascii File (.ASC)"),
                       tokenized ? QStringLiteral("bas") : QStringLiteral("asc"), proposed);
    if (chosen.isEmpty()) return;
    if (SameFile(chosen, open))
        return dialogs_.ShowError(&window_, SaveTitle,
                                  chosen + QStringLiteral(" is the file open, which Renumber does "
                                                          "not change: choose another name."));
    notice_.Show(WriteChosenFile(dialogs_, &window_, SaveTitle, chosen, result.program,
                                 QStringLiteral("The renumbered program")));
}

}  // namespace quillon
