#include "CommandLine.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <string_view>

namespace quillon {

void DescribeCommandLine(QCommandLineParser& parser) {
    // The MSX font carries C-BIOS's glyphs, whose licence asks for its credit
    // with the program.
    parser.setApplicationDescription(
        QStringLiteral("Views tokenized MSX-BASIC programs and ASCII listings.\n"
                       "The MSX font's letters are from C-BIOS, the free MSX BIOS,\n"
                       "Copyright 2002-2014 the C-BIOS authors, BSD-2-Clause licence."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The program or listing to open, an image "
                                                "to choose one from, or IMAGE::NAME."),
                                 QStringLiteral("[FILE]"));
}

bool AsksOnlyHelpOrVersion(int argc, const char* const* argv) {
    if (argc < 2) return false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg != "-h" && arg != "--help" && arg != "-?" && arg != "--help-all" && arg != "-v" &&
            arg != "--version")
            return false;
    }
    return true;
}

QString FileArgument(const QCommandLineParser& parser, const QString& startDir) {
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty() || files.first().isEmpty()) return QString();
    const QDir start(startDir);
    const QString file = files.first();
    const QString whole = QDir::cleanPath(start.absoluteFilePath(file));
    // IMAGE::NAME: only the image is a path; the member's name ("SUB/../X" too)
    // is the image's business. A file that has that very name is that file.
    const qsizetype cut = file.indexOf(QStringLiteral("::"));
    if (cut <= 0 || cut + 2 >= file.size() || QFileInfo::exists(whole)) return whole;
    return QDir::cleanPath(start.absoluteFilePath(file.left(cut))) + file.mid(cut);
}

QString FirstDialogDirectory(const QString& startDir, const QString& programDir,
                             const QString& homeDir) {
    const QString start = QFileInfo(startDir).canonicalFilePath();
    // A start directory that is gone (or was never known) is no place to start.
    if (start.isEmpty() || start == QFileInfo(programDir).canonicalFilePath()) return homeDir;
    return start;
}

}  // namespace quillon
