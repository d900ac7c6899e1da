#include "ViewerApp.h"

#include <QApplication>
#include <QDir>

#include "Dialogs.h"
#include "MainWindow.h"

namespace quillon {

int RunViewer(int argc, char** argv) {
    QApplication app(argc, argv);
    // "Quillon.ini" lives beside the program, wherever it was started from.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // The logo (":/Media/MSX.bmp") is built in through the resource system and
    // registered before main(); the keyword tables are built with the state,
    // before the controls, and leave both keyword lists empty as they are.
    SystemDialogs dialogs;
    MainWindow window(dialogs);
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
