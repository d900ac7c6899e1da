#include "ListingSave.h"

#include "ChosenFileWriter.h"
#include "output/AsciiListingWriter.h"
#include "window/app/Dialogs.h"

namespace quillon {

namespace {

const QString SaveTitle = QStringLiteral("Save File As...");

}  // namespace

QString ProposedSaveName(const QString& openPath) {
    return ProposedNameBeside(openPath, QStringLiteral(".ASC"));
}

QString ProposedSaveName(const QString& imagePath, const std::string& member) {
    return ProposedNameBeside(imagePath, member, QStringLiteral(".ASC"));
}

QString SaveListingAs(Dialogs& dialogs, QWidget* parent, std::string_view listing,
                      const QString& proposed) {
    const QString chosen =
        ChooseSaveFile(dialogs, parent, SaveTitle, QStringLiteral("MSX-BASIC Ascii File (.ASC)"),
                       QStringLiteral("asc"), proposed);
    if (chosen.isEmpty()) return {};
    return WriteChosenFile(dialogs, parent, SaveTitle, chosen, AsciiListingBytes(listing),
                           QStringLiteral("The listing"));
}

void ShowNoListingToSave(Dialogs& dialogs, QWidget* parent, const QString& file, bool cancelled) {
    ShowNothingToWrite(dialogs, parent, SaveTitle, QStringLiteral("save"), file, cancelled);
}

}  // namespace quillon
