#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include "window/app/Dialogs.h"

class QDialogButtonBox;
class QLabel;
class QTreeWidget;

namespace quillon {

// The small dialog over the window in which the user picks one member of an
// image: its name, kind and size a row, in the order given, with what the
// reader noticed about the image above them. A row that does not open is
// greyed, and its problem is shown when it is the current row. Enter or a
// double click opens the current row, Escape cancels.
class ImageChooser : public QDialog {
    Q_OBJECT

  public:
    ImageChooser(QWidget* parent, const QString& image, const QList<ImageChoice>& rows,
                 const QStringList& notices);

    // The row that was opened (or is current while the dialog runs); -1 for none.
    int Chosen() const;

  private:
    void CurrentChanged();
    void OpenCurrent();

    QList<ImageChoice> rows_;
    QTreeWidget* members_;
    QLabel* problem_;
    QDialogButtonBox* buttons_;
};

}  // namespace quillon
