#pragma once

#include <QString>

#include <functional>

namespace quillon {

// Whether this process may write the file or directory at path.
using WritableCheck = std::function<bool(const QString& path)>;
bool IsWritable(const QString& path);

// Whether the program in programDir runs from an installed prefix: the
// directory is PREFIX/bin and PREFIX/share/applications/quillon.desktop exists.
bool IsInstalledProgram(const QString& programDir);

// The full path of "Quillon.ini" for a program in programDir. An installed
// program keeps it in configDir ($XDG_CONFIG_HOME/Quillon), even where it
// could write its bin directory (as root can): no package owns a file there,
// and removing the package would leave it behind. Any other program keeps it
// beside itself where it can: programDir is writable (a new file replaces
// the old one) and the file, where it exists, is writable; otherwise in
// configDir too.
// configDir is created when it is chosen. Decided once, at start-up.
QString ChoosePrefsFile(const QString& programDir, const QString& configDir,
                        const WritableCheck& writable = IsWritable);

}  // namespace quillon
