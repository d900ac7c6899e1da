#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "renumber/RenumberPlan.h"

class QWidget;

namespace quillon {

// One member offered by the image chooser.
struct ImageChoice {
    QString name;          // its path inside the image ("GAME.BAS", "D.DSK::G.BAS")
    QString kind;          // "tokenized", "ascii", "binary", "other", "damaged", ...
    qint64 size = 0;       // in bytes
    QString problem;       // why it cannot be opened; "" when it can
    std::string member{};  // its path as the image gives it, to open it by
    bool Opens() const { return problem.isEmpty(); }
};

// What the Renumber dialog shows under RENUM's numbers: what renumbering
// with them would do, and whether it can be done.
struct RenumberPreview {
    QString text;
    bool possible = false;
};
using RenumberPreviewer = std::function<RenumberPreview(const RenumberRequest&)>;

// Everything the window asks of the desktop outside itself: the file dialogs,
// the message boxes of Save, the desktop's size and its screens. Tests answer these
// without a screen.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // The full path of an existing file, or "" when cancelled. The dialog
    // starts in the directory startDir.
    virtual QString OpenFileName(QWidget* parent, const QString& title, const QStringList& filters,
                                 const QString& startDir) = 0;
    // The full path to save under, or "" when cancelled. The dialog starts
    // with startPath (a directory and a proposed name in it), confirms the
    // replacing of the file it names and appends defaultSuffix to a name
    // typed without an extension.
    virtual QString SaveFileName(QWidget* parent, const QString& title, const QStringList& filters,
                                 const QString& defaultSuffix, const QString& startPath) = 0;
    // The full path of an image to write into, an existing one or a new
    // name, or "" when cancelled: no question about replacing it, which is
    // written into, not over. filter is the filter offered first, and then
    // the one chosen.
    virtual QString ImageFileName(QWidget* parent, const QString& title, const QStringList& filters,
                                  const QString& startDir, QString& filter) = 0;
    // A line of text asked for with label, suggested first; nothing when cancelled.
    virtual std::optional<QString> AskText(QWidget* parent, const QString& title,
                                           const QString& label, const QString& suggested) = 0;
    // Whether the existing file at path may be replaced.
    virtual bool ConfirmReplace(QWidget* parent, const QString& title, const QString& path) = 0;
    virtual void ShowError(QWidget* parent, const QString& title, const QString& text) = 0;
    // A BASIC line number (0-65535) asked for with label, suggested first;
    // nothing when cancelled.
    virtual std::optional<int> AskLineNumber(QWidget* parent, const QString& title,
                                             const QString& label, int suggested) = 0;
    // RENUM's new number, old number and step, suggested first, with what
    // preview says of the numbers shown below them, again at each change;
    // nothing when cancelled.
    virtual std::optional<RenumberRequest> AskRenumber(QWidget* parent,
                                                       const RenumberRequest& suggested,
                                                       const RenumberPreviewer& preview) = 0;
    // Which member of the image named image to open: the rows in the order
    // shown, with the reader's notices above them. The index of the row
    // chosen, one that opens; nothing when cancelled.
    virtual std::optional<int> ChooseImageMember(QWidget* parent, const QString& image,
                                                 const QList<ImageChoice>& rows,
                                                 const QStringList& notices) = 0;
    // The whole primary screen, in pixels.
    virtual QSize DesktopSize() = 0;
    // The part of each screen that windows may take (without panels and
    // docks), in desktop coordinates.
    virtual QList<QRect> AvailableScreenAreas() = 0;
};

// The real dialogs. They never change the process's working directory, which
// keeps "Quillon.ini" beside the program.
class SystemDialogs : public Dialogs {
  public:
    QString OpenFileName(QWidget* parent, const QString& title, const QStringList& filters,
                         const QString& startDir) override;
    QString SaveFileName(QWidget* parent, const QString& title, const QStringList& filters,
                         const QString& defaultSuffix, const QString& startPath) override;
    QString ImageFileName(QWidget* parent, const QString& title, const QStringList& filters,
                          const QString& startDir, QString& filter) override;
    std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& label,
                                   const QString& suggested) override;
    bool ConfirmReplace(QWidget* parent, const QString& title, const QString& path) override;
    void ShowError(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<int> AskLineNumber(QWidget* parent, const QString& title, const QString& label,
                                     int suggested) override;
    std::optional<RenumberRequest> AskRenumber(QWidget* parent, const RenumberRequest& suggested,
                                               const RenumberPreviewer& preview) override;
    std::optional<int> ChooseImageMember(QWidget* parent, const QString& image,
                                         const QList<ImageChoice>& rows,
                                         const QStringList& notices) override;
    QSize DesktopSize() override;
    QList<QRect> AvailableScreenAreas() override;
};

// A file dialog filter for description that matches names ending in
// .extension in any letter case (MSX disks hold GAME.BAS, other tools write
// game.bas): "Description (*.BAS *.[Bb][Aa][Ss])". A plain upper-case
// pattern comes first: the save dialog gives the name it proposes, and the
// name typed when a filter is chosen, the suffix of the filter's first
// pattern, which must read ".ASC".
QString AnyCaseFilter(const QString& description, const QString& extension);
// The same for several extensions, any of which matches.
QString AnyCaseFilter(const QString& description, const QStringList& extensions);

}  // namespace quillon
