#include "CommandLine.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace quillon {

void DescribeCommandLine(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Views tokenized MSX-BASIC programs and ASCII listings."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The program or listing to open."),
                                 QStringLiteral("[FILE]"));
}

QString FileArgument(const QCommandLineParser& parser, const QString& startDir) {
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty() || files.first().isEmpty()) return QString();
    return QDir::cleanPath(QDir(startDir).absoluteFilePath(files.first()));
}

QString FirstDialogDirectory(const QString& startDir, const QString& programDir,
                             const QString& homeDir) {
    const QString start = QFileInfo(startDir).canonicalFilePath();
    // A start directory that is gone (or was never known) is no place to start.
    if (start.isEmpty() || start == QFileInfo(programDir).canonicalFilePath()) return homeDir;
    return start;
}

}  // namespace quillon
