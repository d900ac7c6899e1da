#include "MemberListMode.h"

#include "ImageArgument.h"

namespace quillon {

void RunMemberList(ListerRun& run) {
    const std::vector<std::string>& files = run.options.files;
    for (const std::string& arg : files) {
        const std::optional<ImageListing> listing = ListImageArgument(arg, run);
        if (!listing) continue;
        TellUnread(arg, *listing, run);
        const std::string prefix = files.size() > 1 ? arg + "::" : "";
        for (const ImageMember& m : listing->members) {
            run.out.Write(prefix + m.name + "\t" + std::string(MemberKindName(m.kind)) + "\t" +
                          std::to_string(m.size) + "\n");
            TellDamaged(arg, m, run);
        }
    }
}

}  // namespace quillon
