#include "InputResolver.h"

#include <sys/stat.h>

namespace quillon {

InputName NameInput(std::string argument) {
    InputName name;
    struct stat info {};
    const std::optional<MemberName> member =
        ::stat(argument.c_str(), &info) == 0 ? std::nullopt : SplitMemberName(argument);
    name.path = member ? member->image : argument;
    if (member) name.member = member->member;
    name.argument = std::move(argument);
    return name;
}

ResolvedInput ResolveInput(InputName name) {
    ResolvedInput input;
    input.name = std::move(name);
    if (!input.name.IsMember()) return input;
    MemberBytes got = ReadImageFileMember(input.name.path, input.name.member);
    input.bytes = std::move(got.bytes);
    input.kind = got.kind;
    input.notices = std::move(got.notices);
    input.incomplete = got.incomplete;
    input.error = std::move(got.error);
    return input;
}

bool NamesImage(const ResolvedInput& input) {
    if (input.name.IsMember()) return input.error.empty() && IsImageKind(input.kind);
    return ImageFileFormat(input.name.path) != ImageFormat::None;
}

ImageListing ListInputImage(const ResolvedInput& input, const MemberVisitor* visit) {
    if (!input.name.IsMember())
        return visit != nullptr ? VisitImageFileMembers(input.name.path, *visit)
                                : ListImageFile(input.name.path);
    ImageListing listing;
    if (!input.error.empty()) {
        listing.error = input.error;
    } else if (!IsImageKind(input.kind)) {
        listing.error = "not a disk, cassette or compressed image";
    } else {
        // Named as its image lists it, as the images inside it are listed.
        const std::string_view name = InnermostMemberName(input.name.member);
        listing = visit != nullptr ? VisitImageMembers(name, input.bytes, *visit)
                                   : ListImage(name, input.bytes);
    }
    listing.incomplete = listing.incomplete || input.incomplete;
    return listing;
}

}  // namespace quillon
