#include "Images.h"

#include "ImageWalk.h"

namespace quillon {

namespace {

using images::UnpackBudget;

// Appends the members of one image, each name after prefix, and then those of
// the images inside it; gives the error when the image cannot be read.
std::string ListInto(ImageListing& out, const std::string& prefix, std::string_view name,
                     std::string_view bytes, UnpackBudget& budget, int depth,
                     const MemberVisitor* visit) {
    const std::unique_ptr<images::MemberSource> source =
        images::OpenSource(ImageFormatOf(name, bytes), name, bytes, budget);
    if (!source) return std::string(images::NotAnImage);
    if (!source->Error().empty()) return source->Error();
    const std::string where = prefix.empty() ? "" : prefix.substr(0, prefix.size() - 2) + ": ";
    for (const std::string& notice : source->Notices()) out.notices.push_back(where + notice);
    if (source->Incomplete()) out.incomplete = true;
    const std::vector<ImageMember>& members = source->Members();
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Images inside images multiply: what is listed in all is bounded too.
        if (out.members.size() >= MaxListedMembers) {
            if (!budget.listFull)
                out.notices.push_back("more than " + std::to_string(MaxListedMembers) +
                                      " members in all: the rest is not listed");
            budget.listFull = out.incomplete = true;
            return "";
        }
        ImageMember member = members[i];
        member.name = prefix + member.name;
        out.members.push_back(member);
        if (visit != nullptr && member.opens && !IsImageKind(member.kind))
            (*visit)(member, source->Read(i));
        if (!IsImageKind(member.kind) || !member.opens) continue;
        std::string error = images::NestingProblem(depth);
        if (error.empty()) {
            const MemberBytes inner = source->Read(i);
            if (visit != nullptr) (*visit)(member, inner);
            error = inner.error.empty() ? ListInto(out, member.name + "::", members[i].name,
                                                   inner.bytes, budget, depth + 1, visit)
                                        : inner.error;
        }
        if (!error.empty()) {
            ImageMember& listed = out.members[out.members.size() - 1];
            listed.problem = error;
            out.notices.push_back(member.name + ": " + error);
            out.incomplete = true;
        }
    }
    return "";
}

ImageListing Walk(std::string_view name, std::string_view bytes, const MemberVisitor* visit) {
    ImageListing out;
    UnpackBudget budget;
    out.error = ListInto(out, "", name, bytes, budget, 0, visit);
    if (!out.error.empty()) out.members.clear();
    return out;
}

ImageListing WalkFile(const std::string& path, const MemberVisitor* visit) {
    const ImageFileBytes file = ReadImageFile(path);
    if (!file.error.empty()) {
        ImageListing out;
        out.error = file.error;
        return out;
    }
    return Walk(path, file.bytes, visit);
}

}  // namespace

ImageListing ListImage(std::string_view name, std::string_view bytes) {
    return Walk(name, bytes, nullptr);
}

ImageListing VisitImageMembers(std::string_view name, std::string_view bytes,
                               const MemberVisitor& visit) {
    return Walk(name, bytes, &visit);
}

ImageListing ListImageFile(const std::string& path) {
    return WalkFile(path, nullptr);
}

ImageListing VisitImageFileMembers(const std::string& path, const MemberVisitor& visit) {
    return WalkFile(path, &visit);
}

std::optional<std::string> SoleProgramName(const ImageListing& listing) {
    if (!listing.error.empty() || listing.incomplete || !listing.notices.empty())
        return std::nullopt;
    const ImageMember* program = nullptr;
    for (const ImageMember& member : listing.members) {
        if (IsImageKind(member.kind) || member.kind == MemberKind::Damaged) return std::nullopt;
        if (!IsBasicKind(member.kind)) continue;
        if (program != nullptr || !member.opens) return std::nullopt;
        program = &member;
    }
    if (program == nullptr) return std::nullopt;
    return program->name;
}

}  // namespace quillon
