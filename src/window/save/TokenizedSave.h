#pragma once

#include <QString>

#include <string>
#include <string_view>

#include "shared/ByteSource.h"

class QWidget;

namespace quillon {

class Dialogs;

// The program TokenizedProgramOf (load/TokenizedProgram.h) gives of the file
// at source, of the kind its content or else its name shows, in program;
// false, with a message box titled title that says why nothing is written,
// when there is none.
bool TokenizeOrTell(Dialogs& dialogs, QWidget* parent, const QString& title,
                    const ByteSource& source, std::string_view name, std::string& program);

// Save Tokenized's work: tokenizes the open file as TokenizeOrTell does,
// then asks for a name in the save dialog, which starts with proposed, and
// writes the program there. A listing that cannot be tokenized is reported
// before any name is asked for; a file is replaced only by a complete one;
// every failure is reported in a message box. The caller shows the busy
// pointer and locks the listing meanwhile. What the notice is to say
// about the file written, "" when nothing was.
QString SaveTokenizedAs(Dialogs& dialogs, QWidget* parent, const ByteSource& source,
                        std::string_view name, const QString& proposed);

// What Save Tokenized proposes for the file opened at openPath: its base name
// with ".BAS", in its directory ("/d/GAME.ASC" gives "/d/GAME.BAS").
QString ProposedTokenizedName(const QString& openPath);
// The same for a member of the image at imagePath: the member's own file
// name, beside the image ("/d/A.DSK" and "GAMES/SHOOT.ASC" give "/d/SHOOT.BAS").
QString ProposedTokenizedName(const QString& imagePath, const std::string& member);

// Save Tokenized after a failed or a cancelled load: there is no listing.
void ShowNothingToTokenize(Dialogs& dialogs, QWidget* parent, const QString& file, bool cancelled);

}  // namespace quillon
