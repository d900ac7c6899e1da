#include "Dialogs.h"

#include "PointerShape.h"
#include "window/open/ImageChooser.h"
#include "window/renumber/RenumberDialog.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace quillon {

namespace {

QString RunFileDialog(QFileDialog& dialog) {
    // The window shows the busy pointer meanwhile; the dialog waits for the user.
    PointerShape pointer(Qt::ArrowCursor);
    // Details would show the any-case patterns; the descriptions say enough.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (dialog.exec() != QDialog::Accepted) return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

}  // namespace

QString SystemDialogs::OpenFileName(QWidget* parent, const QString& title,
                                    const QStringList& filters, const QString& startDir) {
    QFileDialog dialog(parent, title, startDir);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    return RunFileDialog(dialog);
}

QString SystemDialogs::SaveFileName(QWidget* parent, const QString& title,
                                    const QStringList& filters, const QString& defaultSuffix,
                                    const QString& startPath) {
    // Given a file's path, the dialog opens its directory with the name filled in.
    QFileDialog dialog(parent, title, startPath);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(defaultSuffix);
    return RunFileDialog(dialog);
}

QString SystemDialogs::ImageFileName(QWidget* parent, const QString& title,
                                     const QStringList& filters, const QString& startDir,
                                     QString& filter) {
    QFileDialog dialog(parent, title, startDir);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filter);
    const QString chosen = RunFileDialog(dialog);
    filter = dialog.selectedNameFilter();
    return chosen;
}

std::optional<QString> SystemDialogs::AskText(QWidget* parent, const QString& title,
                                              const QString& label, const QString& suggested) {
    PointerShape pointer(Qt::ArrowCursor);
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(suggested);
    // Wide enough for its title, which the window manager would cut short.
    dialog.resize(std::max(dialog.sizeHint().width(), 360), dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

bool SystemDialogs::ConfirmReplace(QWidget* parent, const QString& title, const QString& path) {
    // The window shows the busy pointer meanwhile; the dialog waits for the user.
    PointerShape pointer(Qt::ArrowCursor);
    const QString text = QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path);
    return QMessageBox::warning(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

void SystemDialogs::ShowError(QWidget* parent, const QString& title, const QString& text) {
    // The window shows the busy pointer meanwhile; the dialog waits for the user.
    PointerShape pointer(Qt::ArrowCursor);
    QMessageBox::critical(parent, title, text);
}

std::optional<int> SystemDialogs::AskLineNumber(QWidget* parent, const QString& title,
                                                const QString& label, int suggested) {
    PointerShape pointer(Qt::ArrowCursor);
    bool ok = false;
    const int number = QInputDialog::getInt(parent, title, label, suggested, 0, 65535, 1, &ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

std::optional<RenumberRequest> SystemDialogs::AskRenumber(QWidget* parent,
                                                          const RenumberRequest& suggested,
                                                          const RenumberPreviewer& preview) {
    PointerShape pointer(Qt::ArrowCursor);
    RenumberDialog dialog(parent, suggested, preview);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Chosen();
}

std::optional<int> SystemDialogs::ChooseImageMember(QWidget* parent, const QString& image,
                                                    const QList<ImageChoice>& rows,
                                                    const QStringList& notices) {
    PointerShape pointer(Qt::ArrowCursor);
    ImageChooser chooser(parent, image, rows, notices);
    if (chooser.exec() != QDialog::Accepted) return std::nullopt;
    return chooser.Chosen();
}

QSize SystemDialogs::DesktopSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().size() : QSize();
}

QList<QRect> SystemDialogs::AvailableScreenAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) areas << screen->availableGeometry();
    return areas;
}

QString AnyCaseFilter(const QString& description, const QString& extension) {
    return AnyCaseFilter(description, QStringList{extension});
}

QString AnyCaseFilter(const QString& description, const QStringList& extensions) {
    QStringList patterns;
    if (!extensions.isEmpty()) patterns << QStringLiteral("*.") + extensions.first().toUpper();
    for (const QString& extension : extensions) {
        QString pattern = QStringLiteral("*.");
        for (const QChar c : extension)
            pattern += QStringLiteral("[%1%2]").arg(c.toUpper(), c.toLower());
        patterns << pattern;
    }
    return QStringLiteral("%1 (%2)").arg(description, patterns.join(u' '));
}

}  // namespace quillon
