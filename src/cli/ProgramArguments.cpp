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

// Whether the argument names a program, told why not when it does not:
// a member is loaded from its bytes, as the same file copied out would be.
bool IsProgramArgument(const ResolvedInput& input, ListerRun& run) {
    if (!input.name.IsMember()) return true;
    const std::string& arg = input.name.argument;
    run.report.WarnAll(input.name.path, input.notices);
    if (input.incomplete) run.report.AtLeast(1);
    if (!input.error.empty()) {
        run.report.Fail(arg, input.error);
        return false;
    }
    if (IsImageKind(input.kind)) {
        TellImageGiven(run, arg, input.kind);
        return false;
    }
    // Refused as its row in the chooser is, unless --as asks for a reading.
    if (const std::string_view why = NotAProgramReason(input.kind);
        !why.empty() && !run.options.kind) {
        run.report.Fail(arg, why);
        return false;
    }
    return true;
}

bool ReadProgramBytes(const ByteSource& source, const std::string& arg, ListerRun& run,
                      std::string& bytes) {
    BufferedFile file = source.Open();
    if (!file.IsOpen()) {
        run.report.Fail(arg, file.Failure());
        return false;
    }
    // A program MSX-BASIC can hold has less than 64 KB; a listing of one,
    // with its blanks and long names, a few times that.
    constexpr std::uint64_t Limit = 64ULL << 20;
    switch (file.AppendRest(bytes, Limit)) {
        case BufferedFile::ReadAll::Whole: return true;
        case BufferedFile::ReadAll::TooLarge:
            run.report.Fail(arg, "larger than 64 MB, more than any program of MSX-BASIC");
            return false;
        case BufferedFile::ReadAll::Failed: run.report.Fail(arg, file.Failure()); return false;
    }
    return false;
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
