#include "PrefsLocation.h"

#include <QDir>
#include <QFileInfo>

#include "settings/Prefs.h"

namespace quillon {

bool IsWritable(const QString& path) {
    return QFileInfo(path).isWritable();
}

bool IsInstalledProgram(const QString& programDir) {
    const QDir bin(QDir::cleanPath(QDir(programDir).absolutePath()));
    return bin.dirName() == QLatin1String("bin") &&
           QFileInfo::exists(bin.filePath(QStringLiteral("../share/applications/quillon.desktop")));
}

QString ChoosePrefsFile(const QString& programDir, const QString& configDir,
                        const WritableCheck& writable) {
    const QString beside = QDir(programDir).filePath(QLatin1String(PrefsFileName));
    // The file is written anew beside itself and renamed over the old one:
    // the directory must take a new file, and an existing one be writable.
    const bool keptBeside = !IsInstalledProgram(programDir) && writable(programDir) &&
                            (!QFileInfo::exists(beside) || writable(beside));
    // Without a home there is no better place; saving then fails quietly there.
    if (keptBeside || configDir.isEmpty()) return beside;
    QDir().mkpath(configDir);
    return QDir(configDir).filePath(QLatin1String(PrefsFileName));
}

}  // namespace quillon
