#pragma once

#include <QString>

class QCommandLineParser;

namespace quillon {

// The viewer's command line: --help, --version and at most one FILE to open.
void DescribeCommandLine(QCommandLineParser& parser);

// Whether the command line only asks for the help or the version text,
// which need no display: a terminal without one still gets them.
bool AsksOnlyHelpOrVersion(int argc, const char* const* argv);

// The FILE given, as an absolute path with a relative one taken from
// startDir (where the program was started, before it moved to its own
// directory); "" when none was given. Of IMAGE::NAME only IMAGE is a path.
QString FileArgument(const QCommandLineParser& parser, const QString& startDir);

// Where the first open dialog starts: the directory the program was started
// in, unless that is the program's own directory (an installed viewer started
// from a menu would otherwise show /usr/bin), then the user's home.
QString FirstDialogDirectory(const QString& startDir, const QString& programDir,
                             const QString& homeDir);

}  // namespace quillon
