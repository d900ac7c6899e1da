#include "OutputFile.h"

#include "input/InputResolver.h"
#include "output/SafeFileWriter.h"

namespace quillon {

std::optional<MemberName> OutputMember(const std::string& outPath) {
    const InputName name = NameInput(outPath);
    if (!name.IsMember()) return std::nullopt;
    return MemberName{name.path, name.member};
}

ImageWriteOptions ImageWriteOptionsOf(const ListerOptions& options) {
    ImageWriteOptions write;
    if (options.newDisk) write.newDisk = *options.newDisk;
    return write;
}

bool PutIntoImage(ListerRun& run, const std::string& image, const std::string& member,
                  std::string_view bytes) {
    const ImageWriteResult result =
        PutImageMember(image, member, bytes, ImageWriteOptionsOf(run.options));
    if (result.Written()) return true;
    run.report.Fail(image, member + " not written: " + result.error);
    return false;
}

bool WriteOutputFile(ListerRun& run, std::string_view bytes) {
    const std::string& path = run.options.outPath;
    if (const std::optional<MemberName> member = OutputMember(path))
        return PutIntoImage(run, member->image, member->member, bytes);
    std::string error;
    if (WriteFileSafely(path, bytes, error)) return true;
    run.report.Fail(path, error);
    return false;
}

}  // namespace quillon
