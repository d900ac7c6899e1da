#pragma once

#include <QString>

#include <string>
#include <string_view>

class QWidget;

namespace quillon {

class Dialogs;

// The save dialog of Save and Save Tokenized, titled title: it offers type
// (files ending in .extension, in any letter case) and all files, and
// proposes proposed as it would be written: a new file's name in upper case
// (SaveTargetPath). The name chosen, empty when none was.
QString ChooseSaveFile(Dialogs& dialogs, QWidget* parent, const QString& title, const QString& type,
                       const QString& extension, const QString& proposed);

// Writes bytes under the name chosen in a save dialog titled title, as Save
// and Save Tokenized do. A new file is named in upper case, as MSX files are
// (SaveTargetPath); the dialog asked about the name it was given, so when
// that upper-cased name is another file that exists, replacing it is asked
// first. The bytes go through the safe writer that quillon-list -o uses: a
// file is replaced only by a complete one, keeps its permissions, a link is
// followed and stays, a read-only file is refused. A failure is told in a
// message box: "what could not be saved as PATH:" and the system's reason.
// What the notice is to say once the file is written: "what is saved as
// NAME in FOLDER", the name it got, which may not be the one typed; "" when
// nothing was written.
QString WriteChosenFile(Dialogs& dialogs, QWidget* parent, const QString& title,
                        const QString& chosen, std::string_view bytes, const QString& what);

// The name a save dialog proposes for the file opened at openPath: its base
// name with suffix (".ASC", ".BAS"), in its directory.
QString ProposedNameBeside(const QString& openPath, const QString& suffix);
// The same for a member of the image at imagePath: the member's own file
// name, beside the image ("/d/A.DSK" and "GAMES/SHOOT.BAS" give "/d/SHOOT" and suffix).
QString ProposedNameBeside(const QString& imagePath, const std::string& member,
                           const QString& suffix);

// After a failed or a cancelled load there is nothing to write: a message box
// titled title says "There is no listing to VERB:" and that file could not be
// loaded or that its loading was cancelled.
void ShowNothingToWrite(Dialogs& dialogs, QWidget* parent, const QString& title,
                        const QString& verb, const QString& file, bool cancelled);

}  // namespace quillon
