#include "ListerCommand.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "ListerHelp.h"
#include "ListerModes.h"
#include "QuillonVersion.h"

namespace quillon {

int RunLister(int argc, char** argv, std::FILE* stdoutStream, std::FILE* err) {
    CheckedOutput out(stdoutStream);
    ListerReport report(err);
    const ParsedArguments parsed =
        ParseListerArguments(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    switch (parsed.outcome) {
        case ParsedArguments::Outcome::Help: out.Write(ListerUsage); break;
        case ParsedArguments::Outcome::Version:
            out.Write(std::string("quillon-list ").append(QuillonVersion).append("\n"));
            break;
        case ParsedArguments::Outcome::ListCharsets: out.Write(CharacterSetList()); break;
        case ParsedArguments::Outcome::Wrong:
            // The fault alone: the usage would push it off a small terminal.
            if (!parsed.error.empty()) report.WarnLine(parsed.error);
            report.Write("Try 'quillon-list --help'.\n");
            report.AtLeast(2);
            break;
        case ParsedArguments::Outcome::Run: {
            ListerRun run{parsed.options, out, report, ::isatty(::fileno(stdoutStream)) == 1};
            parsed.options.mode->run(run);
            break;
        }
    }
    if (!out.Close(report)) report.AtLeast(1);
    return report.Status();
}

}  // namespace quillon
