#pragma once

#include <QString>

#include <string>
#include <string_view>

class QWidget;

namespace quillon {

class Dialogs;

// The Save button's work: asks for a name in the save dialog and writes
// listing there as an ASCII listing, one CR LF line per listing line. A file
// is replaced only by a complete one; a failure is reported in a message box.
// The dialog starts with proposed, a path. The caller shows the busy pointer
// and locks the listing meanwhile. What the notice is to say
// about the file written, "" when nothing was.
QString SaveListingAs(Dialogs& dialogs, QWidget* parent, std::string_view listing,
                      const QString& proposed);

// What Save proposes for the file opened at openPath: its base name with
// ".ASC", in its directory ("/d/GAME.BAS" gives "/d/GAME.ASC").
QString ProposedSaveName(const QString& openPath);
// The same for a member of the image at imagePath: the member's own file
// name, beside the image ("/d/A.DSK" and "GAMES/SHOOT.BAS" give "/d/SHOOT.ASC").
QString ProposedSaveName(const QString& imagePath, const std::string& member);

// Save after a failed or a cancelled load: a message box says that there is
// no listing to save, as file could not be loaded or its loading was
// cancelled; no name is asked for, nothing written.
void ShowNoListingToSave(Dialogs& dialogs, QWidget* parent, const QString& file, bool cancelled);

}  // namespace quillon
