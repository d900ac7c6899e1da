#include "ChosenFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <string>

#include "images/Images.h"
#include "output/SafeFileWriter.h"
#include "output/SaveName.h"
#include "window/app/Dialogs.h"
#include "window/app/Latin1Text.h"

namespace quillon {

namespace {

// The name a file chosen as chosen is written under.
QString TargetPath(const QString& chosen) {
    return QFile::decodeName(QByteArray::fromStdString(
        SaveTargetPath(QFile::encodeName(chosen).toStdString(), QFileInfo::exists(chosen))));
}

QString SavedNotice(const QString& what, const QString& path) {
    const QFileInfo written(path);
    return QStringLiteral("%1 is saved as %2 in %3.")
        .arg(what, written.fileName(), QDir::toNativeSeparators(written.absolutePath()));
}

}  // namespace

QString ChooseSaveFile(Dialogs& dialogs, QWidget* parent, const QString& title, const QString& type,
                       const QString& extension, const QString& proposed) {
    const QStringList filters = {AnyCaseFilter(type, extension), QStringLiteral("All files (*)")};
    return dialogs.SaveFileName(parent, title, filters, extension, TargetPath(proposed));
}

QString WriteChosenFile(Dialogs& dialogs, QWidget* parent, const QString& title,
                        const QString& chosen, std::string_view bytes, const QString& what) {
    const QString path = TargetPath(chosen);
    if (path != chosen && QFileInfo::exists(path) && !dialogs.ConfirmReplace(parent, title, path))
        return {};
    std::string error;
    if (WriteFileSafely(QFile::encodeName(path).toStdString(), bytes, error))
        return SavedNotice(what, path);
    dialogs.ShowError(parent, title,
                      QStringLiteral("%1 could not be saved as %2:\n%3")
                          .arg(what, path, QString::fromLocal8Bit(error)));
    return {};
}

QString ProposedNameBeside(const QString& openPath, const QString& suffix) {
    const QFileInfo open(openPath);
    return open.absoluteDir().filePath(open.completeBaseName() + suffix);
}

QString ProposedNameBeside(const QString& imagePath, const std::string& member,
                           const QString& suffix) {
    const QString name = Latin1(MemberLeafName(member));
    return ProposedNameBeside(QFileInfo(imagePath).absoluteDir().filePath(name), suffix);
}

void ShowNothingToWrite(Dialogs& dialogs, QWidget* parent, const QString& title,
                        const QString& verb, const QString& file, bool cancelled) {
    const QString why = cancelled ? QStringLiteral("loading %1 was cancelled.")
                                  : QStringLiteral("%1 could not be loaded.");
    dialogs.ShowError(parent, title,
                      QStringLiteral("There is no listing to %1:\n").arg(verb) + why.arg(file));
}

}  // namespace quillon
