#include "ViewerApp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

#include "CommandLine.h"
#include "Dialogs.h"
#include "MainWindow.h"
#include "PrefsLocation.h"
#include "QuillonVersion.h"
#include "output/PendingFiles.h"
#include "window/open/OpenController.h"

namespace quillon {

int RunViewer(int argc, char** argv) {
    // No organisation name: the configuration directory is then
    // ~/.config/Quillon rather than ~/.config/Quillon/Quillon.
    QCoreApplication::setApplicationName(QStringLiteral("Quillon"));
    QCoreApplication::setApplicationVersion(QLatin1String(QuillonVersion));
    if (AsksOnlyHelpOrVersion(argc, argv)) {
        // Without the GUI, so that no platform (no display) is needed to print them.
        QCoreApplication text(argc, argv);
        QCommandLineParser parser;
        DescribeCommandLine(parser);
        parser.process(text);  // prints and ends the program
        return 0;
    }
    QApplication app(argc, argv);
    // Save writes as quillon-list -o does: a signal that ends the program in
    // the middle leaves no temporary file, a write past `ulimit -f` is told.
    RemovePendingFilesOnSignals();
    // Taken before the move to the program's directory below: a relative FILE
    // and the first open dialog start from here.
    const QString startDir = QDir::currentPath();
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    parser.process(app);  // --help, --version and unknown options end here
    if (parser.positionalArguments().size() > 1) {
        std::fputs("quillon: one FILE at most\n", stderr);
        return 1;
    }
    const QString file = FileArgument(parser, startDir);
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
    window.SetFirstDialogDirectory(FirstDialogDirectory(startDir, programDir, QDir::homePath()));
    window.InitWindow();
    if (!file.isEmpty()) window.Opener().OpenFileLater(file);
    const int code = RunEventLoop(window);
    // The preferences are written and closed by now. Freeing a listing of
    // millions of lines (its widget, its document blocks, the references)
    // piece by piece took seconds after a large file, only to hand memory back
    // that the system takes back at once: the process ends here instead,
    // without running the destructors.
    std::fflush(nullptr);
    std::_Exit(code);
}

int RunEventLoop(MainWindow& window) {
    // Quit and the close box end the loop; the exit code it returns is not ours.
    QApplication::exec();
    window.SavePrefs();
    return 0;
}

}  // namespace quillon
