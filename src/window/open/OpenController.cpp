#include "OpenController.h"

#include <QPushButton>
#include <QStringList>

#include "LoadController.h"
#include "OpenedFile.h"
#include "window/app/Dialogs.h"
#include "window/app/ListingController.h"
#include "window/pane/ListingDocument.h"
#include "window/pane/ListingWidget.h"
#include "window/references/CrossReferenceController.h"

namespace quillon {

OpenController::OpenController(QWidget& window, QPushButton& browseButton, Dialogs& dialogs,
                               ListingDocument& pane, OpenedFile& opened, LoadController& load,
                               CrossReferenceController& references, const HandlerGuard& guard)
    : window_(window),
      dialogs_(dialogs),
      pane_(pane),
      opened_(opened),
      load_(load),
      references_(references),
      guard_(guard),
      request_(
          [this](const QString& image, const QList<ImageChoice>& rows, const QStringList& notices) {
              return dialogs_.ChooseImageMember(&window_, image, rows, notices);
          }) {
    connect(&browseButton, &QPushButton::clicked, this, guard_.Slot([this] { OpenChosenFile(); }));
    // What the button does, and nothing while it is disabled.
    AddShortcut(window_, *this, guard_, QKeySequence::Open,
                [&browseButton] { browseButton.click(); });
    AddShortcut(window_, *this, guard_, QKeySequence(Qt::Key_F5), [this] { ReloadFile(); });
}

void OpenController::OpenChosenFile() {
    const QStringList images = {QStringLiteral("dsk"), QStringLiteral("cas"), QStringLiteral("zip"),
                                QStringLiteral("gz")};
    // The first entry is the one the dialog starts on; the third shows every
    // kind at once, so that a listing or an image is not hidden by the first.
    const QStringList filters = {
        AnyCaseFilter(QStringLiteral("MSX-BASIC TOKEN File (.BAS)"), QStringLiteral("bas")),
        AnyCaseFilter(QStringLiteral("MSX-BASIC ASCII File (.ASC)"), QStringLiteral("asc")),
        AnyCaseFilter(QStringLiteral("All MSX-BASIC files and images"),
                      QStringList{QStringLiteral("bas"), QStringLiteral("asc")} + images),
        AnyCaseFilter(QStringLiteral("Disk, cassette and compressed images"), images),
        QStringLiteral("All files (*)"),
    };
    const QString chosen = dialogs_.OpenFileName(&window_, QStringLiteral("Select File"), filters,
                                                 opened_.Directory());
    if (chosen.isEmpty()) return;
    OpenFile(chosen);
}

void OpenController::OpenFile(const QString& path) {
    if (load_.Loading()) return;
    if (const std::optional<LoadRequest> request = request_.For(path)) load_.Load(*request);
}

void OpenController::OpenFileLater(const QString& path) {
    QMetaObject::invokeMethod(
        this, [this, path] { guard_.Run([this, &path] { OpenFile(path); }); },
        Qt::QueuedConnection);
}

void OpenController::ReloadFile() {
    if (opened_.Path().isEmpty()) return;
    const int top = pane_.View()->TopLine();
    const CrossReferenceController::Choice choice = references_.Chosen();
    // A member by its bytes: its shown name may not lead back to them.
    if (const std::optional<MemberPath> member = opened_.Member()) {
        if (const std::optional<LoadRequest> request = request_.ForMember(*member))
            load_.Load(*request);
    } else {
        OpenFile(QString(opened_.Path()));
    }
    references_.ChooseAgain(choice);
    pane_.View()->ShowLineAtTop(top);
}

}  // namespace quillon
