#pragma once

#include <QString>
#include <Qt>

class QDropEvent;
class QMimeData;
class QWidget;

namespace quillon {

// The file a drop would open: one URL, naming an existing local file (as the
// open dialog only returns one); "" for text, several files, remote URLs and
// folders, and for a source that does not offer to copy.
QString DroppedFile(const QMimeData* data, Qt::DropActions actions);

// Answers a drag entering the window, or the drop that ends it: accepted as a
// copy when it carries a DroppedFile, ignored otherwise. Copying is the only
// action taken, so that a file manager never deletes a file "moved" onto the
// window. Gives the file, or "" when ignored.
QString AnswerFileDrop(QDropEvent* event);

// Leaves drops over control and its children to the window behind them. Qt
// gives a drop to the innermost widget under the pointer that accepts drops;
// the read-only text fields and the listing would refuse it there.
void PassDropsOn(QWidget* control);

}  // namespace quillon
