#include "RemoveMode.h"

#include "imagewrite/ImageWrite.h"
#include "input/InputResolver.h"

namespace quillon {

void RunRemove(ListerRun& run) {
    for (const std::string& arg : run.options.files) {
        const InputName name = NameInput(arg);
        if (!name.IsMember()) {
            run.report.FailLine(arg + ": --rm takes the member to remove as IMAGE::NAME", 2);
            continue;
        }
        const ImageWriteResult result = RemoveImageMember(name.path, name.member);
        if (!result.Written())
            run.report.Fail(name.path, name.member + " not removed: " + result.error);
    }
}

}  // namespace quillon
