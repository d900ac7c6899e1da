#include "ChosenFileWriter.h"

#include <QFile>
#include <QFileInfo>

#include <string>

#include "Dialogs.h"
#include "output/SafeFileWriter.h"
#include "output/SaveName.h"

namespace quillon {

void WriteChosenFile(Dialogs& dialogs, QWidget* parent, const QString& title, const QString& chosen,
                     std::string_view bytes, const QString& what) {
    const std::string target =
        SaveTargetPath(QFile::encodeName(chosen).toStdString(), QFileInfo::exists(chosen));
    const QString path = QFile::decodeName(QByteArray::fromStdString(target));
    if (path != chosen && QFileInfo::exists(path) && !dialogs.ConfirmReplace(parent, title, path))
        return;
    std::string error;
    if (WriteFileSafely(target, bytes, error)) return;
    dialogs.ShowError(parent, title,
                      QStringLiteral("%1 could not be saved as %2:\n%3")
                          .arg(what, path, QString::fromLocal8Bit(error)));
}

}  // namespace quillon
