#include "Images.h"

#include "ImageWalk.h"

namespace quillon {

namespace {

using images::UnpackBudget;

MemberBytes Failed(std::string error) {
    MemberBytes out;
    out.error = std::move(error);
    return out;
}

// The member of the image in bytes, going on into images inside it for each
// "::" of member; an error names the image inside that it concerns.
MemberBytes ReadFrom(std::string_view name, std::string_view bytes, std::string_view member,
                     UnpackBudget& budget, int depth) {
    const std::unique_ptr<images::MemberSource> source =
        images::OpenSource(ImageFormatOf(name, bytes), name, bytes, budget);
    const std::string in = depth == 0 ? "" : " in " + std::string(name);
    if (!source)
        return Failed(depth == 0 ? std::string(images::NotAnImage)
                                 : std::string(name) + " is " + std::string(images::NotAnImage));
    if (!source->Error().empty())
        return Failed((depth == 0 ? "" : std::string(name) + ": ") + source->Error());
    const std::size_t cut = member.find("::");
    const std::string_view head = member.substr(0, cut);
    const std::vector<ImageMember>& members = source->Members();
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!SameMemberName(members[i].name, head)) continue;
        if (cut == std::string_view::npos) return source->Read(i);
        if (!IsImageKind(members[i].kind))
            return Failed(std::string(head) + in + " is not an image");
        if (std::string deep = images::NestingProblem(depth); !deep.empty())
            return Failed(std::move(deep));
        MemberBytes inner = source->Read(i);
        if (!inner.error.empty()) return inner;
        MemberBytes got =
            ReadFrom(members[i].name, inner.bytes, member.substr(cut + 2), budget, depth + 1);
        got.notices.insert(got.notices.begin(), inner.notices.begin(), inner.notices.end());
        got.incomplete = got.incomplete || inner.incomplete;
        return got;
    }
    return Failed("no member named " + std::string(head) + in);
}

}  // namespace

MemberBytes ReadImageMember(std::string_view name, std::string_view bytes,
                            std::string_view member) {
    UnpackBudget budget;
    return ReadFrom(name, bytes, member, budget, 0);
}

MemberBytes ReadImageFileMember(const std::string& path, std::string_view member) {
    const ImageFileBytes file = ReadImageFile(path);
    if (!file.error.empty()) return Failed(file.error);
    return ReadImageMember(path, file.bytes, member);
}

}  // namespace quillon
