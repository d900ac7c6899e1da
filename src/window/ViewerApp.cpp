#include "ViewerApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QStandardPaths>

#include "Dialogs.h"
#include "MainWindow.h"
#include "PrefsLocation.h"

namespace quillon {

int RunViewer(int argc, char** argv) {
    // No organisation name: the configuration directory is then
    // ~/.config/Quillon rather than ~/.config/Quillon/Quillon.
    QCoreApplication::setApplicationName(QStringLiteral("Quillon"));
    QApplication app(argc, argv);
    // Lets the desktop match the window with quillon.desktop and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quillon"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("quillon")));
    // Relative names resolve beside the program, wherever it was started from;
    // "Quillon.ini" stays there too unless that directory cannot keep it.
    const QString programDir = QCoreApplication::applicationDirPath();
    QDir::setCurrent(programDir);
    const QString prefsFile = ChoosePrefsFile(
        programDir, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    // The logo (":/Media/MSX.bmp") is built in through the resource system and
    // registered before main(); the keyword tables are built with the state,
    // before the controls, and leave both keyword lists empty as they are.
    SystemDialogs dialogs;
    MainWindow window(dialogs, QFile::encodeName(prefsFile).toStdString());
    window.InitWindow();
    return RunEventLoop(window);
}

int RunEventLoop(MainWindow& window) {
    // Quit and the close box end the loop; the exit code it returns is not ours.
    QApplication::exec();
    window.SavePrefs();
    return 0;
}

}  // namespace quillon
