#include "PutMode.h"

#include "OutputFile.h"
#include "images/Images.h"
#include "input/InputResolver.h"
#include "shared/AsciiText.h"
#include "shared/BufferedFile.h"

namespace quillon {

namespace {

// The bytes the argument names, or nullopt (told).
std::optional<std::string> BytesOf(const std::string& arg, ListerRun& run) {
    const ResolvedInput input = ResolveInput(arg);
    if (input.name.IsMember()) {
        run.report.WarnAll(input.name.path, input.notices);
        if (!input.error.empty()) {
            run.report.Fail(arg, input.error);
            return std::nullopt;
        }
        return input.bytes;
    }
    BufferedFile file(arg);
    std::string bytes;
    if (!file.IsOpen() || !file.IsRegularFile()) {
        run.report.Fail(
            arg, file.IsOpen() ? NotARegularFileReason : "cannot be opened: " + file.Failure());
        return std::nullopt;
    }
    const BufferedFile::ReadAll read = file.AppendRest(bytes, MaxEntryBytes);
    if (read == BufferedFile::ReadAll::Whole) return bytes;
    run.report.Fail(arg, read == BufferedFile::ReadAll::TooLarge
                             ? "larger than " + std::to_string(MaxEntryBytes >> 20) +
                                   " MB, more than any disk holds"
                             : "cannot be read: " + file.Failure());
    return std::nullopt;
}

bool IsCassette(const std::string& image) {
    const ImageFormat format = ImageFileFormat(image);
    return format == ImageFormat::Cassette ||
           (format == ImageFormat::None && ImageNameMakesCassette(image));
}

}  // namespace

void RunPut(ListerRun& run) {
    const std::string& image = run.options.modeValue;
    const bool cassette = IsCassette(image);
    for (const std::string& arg : run.options.files) {
        const std::optional<std::string> bytes = BytesOf(arg, run);
        if (!bytes) continue;
        std::string name = AsciiUpper(MemberLeafName(
            NameInput(arg).IsMember() ? NameInput(arg).member : arg.substr(arg.rfind('/') + 1)));
        if (cassette) name = name.substr(0, name.find('.'));
        PutIntoImage(run, image, name, *bytes);
    }
}

}  // namespace quillon
