#include "ProgramArguments.h"

#include <sys/stat.h>

#include "input/InputResolver.h"

namespace quillon {

namespace {

std::string_view ImageWord(MemberKind kind) {
    switch (kind) {
        case MemberKind::Disk: return "a disk image";
        case MemberKind::Cassette: return "a cassette image";
        default: return "a compressed image";
    }
}

MemberKind KindOfFormat(ImageFormat format) {
    switch (format) {
        case ImageFormat::Disk: return MemberKind::Disk;
        case ImageFormat::Cassette: return MemberKind::Cassette;
        default: return MemberKind::Archive;
    }
}

// The argument whose file (or, for IMAGE::NAME, whose image) is the regular
// file out names, links followed; "" when none is.
std::string InputThatIs(const std::string& out, const std::vector<std::string>& files) {
    struct stat target {};
    if (::stat(out.c_str(), &target) != 0 || !S_ISREG(target.st_mode)) return "";
    for (const std::string& arg : files) {
        struct stat input {};
        if (::stat(NameInput(arg).path.c_str(), &input) == 0 && input.st_dev == target.st_dev &&
            input.st_ino == target.st_ino)
            return arg;
    }
    return "";
}

}  // namespace

void TellImageGiven(ListerRun& run, const std::string& arg, MemberKind kind) {
    run.report.FailLine(arg + " is " + std::string(ImageWord(kind)) +
                            ": list its members with --ls " + arg + ", or give one as " + arg +
                            "::NAME",
                        2);
}

bool CheckProgramArguments(ListerRun& run) {
    const ListerOptions& options = run.options;
    for (const std::string& arg : options.files) {
        if (NameInput(arg).IsMember()) continue;
        const ImageFormat format = ImageFileFormat(arg);
        if (format == ImageFormat::None) continue;
        TellImageGiven(run, arg, KindOfFormat(format));
        return false;
    }
    if (options.outPath.empty()) return true;
    if (const std::string input = InputThatIs(options.outPath, options.files); !input.empty()) {
        run.report.Fail(options.outPath,
                        "the output file is the input " + input + ": nothing written");
        return false;
    }
    return true;
}

}  // namespace quillon
