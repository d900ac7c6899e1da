#include "ListingSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include "Dialogs.h"
#include "Latin1Text.h"
#include "images/Images.h"
#include "output/AsciiListingWriter.h"
#include "output/SaveName.h"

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
    const std::string target =
        SaveTargetPath(QFile::encodeName(chosen).toStdString(), QFileInfo::exists(chosen));
    const QString path = QFile::decodeName(QByteArray::fromStdString(target));
    // The dialog asked about the name it was given; an upper-cased name can
    // be another file that exists, and replacing it needs the same question.
    if (path != chosen && QFileInfo::exists(path) && !dialogs.ConfirmReplace(parent, title, path))
        return;

    const std::string bytes = AsciiListingBytes(listing);
    const auto size = static_cast<qint64>(bytes.size());
    // QSaveFile writes beside the target and renames only a complete file over it.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), size) == size && file.commit())
        return;
    dialogs.ShowError(
        parent, title,
        QStringLiteral("The listing could not be saved as %1:\n%2").arg(path, file.errorString()));
}

void ShowNoListingToSave(Dialogs& dialogs, QWidget* parent, const QString& file, bool cancelled) {
    const QString why = cancelled ? QStringLiteral("loading %1 was cancelled.")
                                  : QStringLiteral("%1 could not be loaded.");
    dialogs.ShowError(parent, SaveTitle,
                      QStringLiteral("There is no listing to save:\n") + why.arg(file));
}

}  // namespace quillon
