#pragma once

#include <QString>

#include <string_view>

class QWidget;

namespace quillon {

class Dialogs;

// Writes bytes under the name chosen in a save dialog titled title, as Save
// and Save Tokenized do. A new file is named in upper case, as MSX files are
// (SaveTargetPath); the dialog asked about the name it was given, so when
// that upper-cased name is another file that exists, replacing it is asked
// first. The bytes go through the safe writer that quillon-list -o uses: a
// file is replaced only by a complete one, keeps its permissions, a link is
// followed and stays, a read-only file is refused. A failure is told in a
// message box: "what could not be saved as PATH:" and the system's reason.
void WriteChosenFile(Dialogs& dialogs, QWidget* parent, const QString& title, const QString& chosen,
                     std::string_view bytes, const QString& what);

}  // namespace quillon
