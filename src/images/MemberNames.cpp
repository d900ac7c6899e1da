#include "MemberNames.h"

#include "shared/AsciiText.h"

namespace quillon {

std::optional<MemberName> SplitMemberName(std::string_view text) {
    const std::size_t cut = text.find("::");
    if (cut == std::string_view::npos || cut == 0 || cut + 2 == text.size()) return std::nullopt;
    return MemberName{std::string(text.substr(0, cut)), std::string(text.substr(cut + 2))};
}

std::string_view InnermostMemberName(std::string_view member) {
    const std::size_t images = member.rfind("::");
    if (images != std::string_view::npos) member.remove_prefix(images + 2);
    return member;
}

std::string MemberLeafName(std::string_view member) {
    member = InnermostMemberName(member);
    const std::size_t slash = member.rfind('/');
    if (slash != std::string_view::npos) member.remove_prefix(slash + 1);
    return std::string(member);
}

std::string PrintableName(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
    return out;
}

bool SameMemberName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

}  // namespace quillon
