#pragma once

#include <QString>

#include <functional>

namespace quillon {

// Whether this process may write the file or directory at path.
using WritableCheck = std::function<bool(const QString& path)>;
bool IsWritable(const QString& path);

// The full path of "Quillon.ini" for a program in programDir. It stays beside
// the program when it can be kept there: the file exists and is writable, or
// it does not exist yet and programDir is writable. Otherwise (an installed
// program in /usr/bin) it goes to configDir, which is created, so that the
// window's place is not lost on every run. Decided once, at start-up.
QString ChoosePrefsFile(const QString& programDir, const QString& configDir,
                        const WritableCheck& writable = IsWritable);

}  // namespace quillon
