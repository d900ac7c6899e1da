#pragma once

#include <QString>

#include <string_view>

#include "shared/ByteSource.h"

class QWidget;

namespace quillon {

class Dialogs;

// What Save to Disk Image writes from: the open program.
struct ImageSaveSource {
    const ByteSource& source;   // its bytes, tokenized as Save Tokenized does
    std::string_view kindName;  // the name its kind is told by
    std::string_view listing;   // the listing shown, for an ASCII listing
    QString leaf;               // its own file name: "GAME.BAS"
    QString startDir;           // where the dialog starts
};

// Save to Disk Image's work: the image asked for in a dialog (an existing
// .DSK or .CAS, or a new name, which makes one), the form by the filter
// chosen (the tokenized program, or the ASCII listing), the member's name
// asked for with one proposed from the program's (NAME.BAS, NAME.ASC; on a
// cassette its 6 characters), replacing a member of that name only when the
// user says so. A failure is told in a message box, and the image is as it
// was. What the notice is to say: what was written where, and the space left
// on a disk; "" when nothing was written.
QString SaveToImage(Dialogs& dialogs, QWidget* parent, const ImageSaveSource& program);

// The image dialog's filters, in the order offered: the tokenized program
// or the listing, into a disk image or onto a cassette.
QStringList ImageSaveFilters();

}  // namespace quillon
