#include "ListingSave.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "ChosenFileWriter.h"
#include "Dialogs.h"
#include "Latin1Text.h"
#include "images/Images.h"
#include "output/AsciiListingWriter.h"

namespace quillon {

namespace {

const QString SaveTitle = QStringLiteral("Save File As...");

}  // namespace

QString ProposedSaveName(const QString& openPath) {
    const QFileInfo open(openPath);
    return open.absoluteDir().filePath(open.completeBaseName() + QStringLiteral(".ASC"));
}

QString ProposedSaveName(const QString& imagePath, const std::string& member) {
    const QString name = Latin1(MemberLeafName(member));
    return ProposedSaveName(QFileInfo(imagePath).absoluteDir().filePath(name));
}

void SaveListingAs(Dialogs& dialogs, QWidget* parent, std::string_view listing,
                   const QString& proposed) {
    const QString& title = SaveTitle;
    const QStringList filters = {
        AnyCaseFilter(QStringLiteral("MSX-BASIC Ascii File (.ASC)"), QStringLiteral("asc")),
        QStringLiteral("All files (*)"),
    };
    const QString chosen =
        dialogs.SaveFileName(parent, title, filters, QStringLiteral("asc"), proposed);
    if (chosen.isEmpty()) return;
    WriteChosenFile(dialogs, parent, title, chosen, AsciiListingBytes(listing),
                    QStringLiteral("The listing"));
}

void ShowNoListingToSave(Dialogs& dialogs, QWidget* parent, const QString& file, bool cancelled) {
    const QString why = cancelled ? QStringLiteral("loading %1 was cancelled.")
                                  : QStringLiteral("%1 could not be loaded.");
    dialogs.ShowError(parent, SaveTitle,
                      QStringLiteral("There is no listing to save:\n") + why.arg(file));
}

}  // namespace quillon
