#include "FileDrop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QList>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace quillon {

QString DroppedFile(const QMimeData* data, Qt::DropActions actions) {
    if (data == nullptr || !(actions & Qt::CopyAction) || !data->hasUrls()) return QString();
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) return QString();
    const QString path = urls.first().toLocalFile();
    return QFileInfo(path).isFile() ? QFileInfo(path).absoluteFilePath() : QString();
}

QString AnswerFileDrop(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData(), event->possibleActions());
    if (path.isEmpty()) {
        event->ignore();
        return path;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return path;
}

void PassDropsOn(QWidget* control) {
    control->setAcceptDrops(false);
    for (QWidget* inner : control->findChildren<QWidget*>()) inner->setAcceptDrops(false);
}

}  // namespace quillon
