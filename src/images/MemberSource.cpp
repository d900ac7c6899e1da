#include "MemberSource.h"

#include "MemberNames.h"
#include "shared/AsciiText.h"

namespace quillon::images {

std::string MemberSource::TypableName(std::string name, bool pathAllowed) {
    name = PrintableName(name);
    for (char& c : name)
        if (c == ':' || (c == '/' && !pathAllowed)) c = '_';
    return name;
}

const ImageMember* MemberSource::FirstDamaged() const {
    for (const ImageMember& member : members_)
        if (member.kind == MemberKind::Damaged) return &member;
    return nullptr;
}

bool MemberSource::Full() {
    if (members_.size() < MaxMembers) return false;
    if (!full_)
        TellUnread("more than " + std::to_string(MaxMembers) + " files: the rest is not listed");
    full_ = true;
    return true;
}

void MemberSource::TellUnread(std::string notice) {
    notices_.push_back(std::move(notice));
    incomplete_ = true;
}

MemberBytes MemberSource::Opened(const ImageMember& member, std::string bytes) const {
    MemberBytes out;
    out.bytes = std::move(bytes);
    out.kind = member.kind;
    out.notices = notices_;
    out.incomplete = incomplete_;
    return out;
}

void MemberSource::AddMember(ImageMember member, bool pathAllowed) {
    member.name = TypableName(std::move(member.name), pathAllowed);
    if (member.name.empty()) member.name = "NONAME";
    const auto [first, fresh] = taken_.try_emplace(AsciiUpper(member.name), 2);
    if (!fresh) {
        // "~N" names may be taken themselves, by a member named so.
        int& next = first->second;
        std::string name;
        do name = member.name + "~" + std::to_string(next++);
        while (taken_.count(AsciiUpper(name)) != 0);
        member.name = std::move(name);
        taken_.emplace(AsciiUpper(member.name), 2);
    }
    members_.push_back(std::move(member));
}

MemberBytes Unreadable(const ImageMember& member) {
    MemberBytes out;
    out.kind = member.kind;
    out.error = member.problem.empty() ? "it cannot be read" : member.problem;
    return out;
}

void StoredMembers::AddStored(ImageMember member, std::string bytes, bool pathAllowed) {
    AddMember(std::move(member), pathAllowed);
    contents_.push_back(std::move(bytes));
}

MemberBytes StoredMembers::Read(std::size_t index) const {
    const ImageMember& member = members_.at(index);
    if (!member.opens) return Unreadable(member);
    return Opened(member, contents_.at(index));
}

}  // namespace quillon::images
