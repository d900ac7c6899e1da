#include "ImageArgument.h"

#include "input/InputResolver.h"

namespace quillon {

std::optional<ImageListing> ListImageArgument(const std::string& arg, ListerRun& run,
                                              const MemberVisitor* visit) {
    const ResolvedInput input = ResolveInput(arg);
    run.report.WarnAll(input.name.path, input.notices);
    ImageListing listing = ListInputImage(input, visit);
    if (listing.error.empty()) return listing;
    run.report.Fail(arg, listing.error);
    return std::nullopt;
}

void TellUnread(const std::string& arg, const ImageListing& listing, ListerRun& run) {
    run.report.WarnAll(arg, listing.notices);
    if (listing.incomplete) run.report.AtLeast(1);
}

void TellDamaged(const std::string& arg, const ImageMember& member, ListerRun& run) {
    // Images inside with a problem are told among the notices.
    if (member.kind == MemberKind::Damaged)
        run.report.Fail(JoinMemberName(arg, member.name), member.problem);
}

}  // namespace quillon
