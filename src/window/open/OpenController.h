#pragma once

#include <QObject>
#include <QString>

#include "OpenRequest.h"

class QPushButton;
class QWidget;

namespace quillon {

class CrossReferenceController;
class Dialogs;
class HandlerGuard;
class ListingDocument;
class LoadController;
class OpenedFile;

// Opening a file: the browse button and Ctrl+O ask for one in the open
// dialog; a drop and the command line give one; F5 opens the open file
// again, keeping the listing's top line and the chosen keyword and line.
class OpenController : public QObject {
  public:
    OpenController(QWidget& window, QPushButton& browseButton, Dialogs& dialogs,
                   ListingDocument& pane, OpenedFile& opened, LoadController& load,
                   CrossReferenceController& references, const HandlerGuard& guard);

    // The browse button: asks for a file and opens it.
    void OpenChosenFile();
    // Opens the file at path as a file chosen in the dialog is opened: the
    // view is cleared, the file loaded as the kind its content (or else its
    // name) tells, the keywords listed. A disk, cassette or compressed image
    // offers its members to choose from first; "IMAGE::NAME" opens that
    // member of the image as the same file copied out would open.
    void OpenFile(const QString& path);
    // OpenFile(path) once the event loop runs: after the window has shown, and
    // after whatever called this (a drop) has had its answer.
    void OpenFileLater(const QString& path);
    // F5: opens the open file again, keeping the listing's top line and the
    // chosen keyword and line where they still exist.
    void ReloadFile();

  private:
    QWidget& window_;
    Dialogs& dialogs_;
    ListingDocument& pane_;
    OpenedFile& opened_;
    LoadController& load_;
    CrossReferenceController& references_;
    const HandlerGuard& guard_;
    OpenRequest request_;
};

}  // namespace quillon
