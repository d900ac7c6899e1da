#include "MemberKind.h"

#include <cstdint>

namespace quillon {

std::string_view MemberKindName(MemberKind kind) {
    switch (kind) {
        case MemberKind::Tokenized: return "tokenized";
        case MemberKind::Ascii: return "ascii";
        case MemberKind::Binary: return "binary";
        case MemberKind::Other: return "other";
        case MemberKind::Damaged: return "damaged";
        case MemberKind::Disk: return "disk";
        case MemberKind::Cassette: return "cassette";
        case MemberKind::Archive: return "archive";
    }
    return "other";
}

MemberKind ProgramKindOf(std::string_view bytes) {
    if (bytes.empty()) return MemberKind::Other;
    if (static_cast<std::uint8_t>(bytes[0]) == 0xFF) return MemberKind::Tokenized;
    if (static_cast<std::uint8_t>(bytes[0]) == 0xFE) return MemberKind::Binary;
    const std::size_t first = bytes.find_first_not_of(" \r\n");
    if (first != std::string_view::npos && bytes[first] >= '0' && bytes[first] <= '9')
        return MemberKind::Ascii;
    return MemberKind::Other;
}

std::string_view NotAProgramReason(MemberKind kind) {
    return kind == MemberKind::Binary ? "a binary file (BLOAD), not a BASIC program" : "";
}

}  // namespace quillon
