#include "MemberKind.h"

#include "shared/ProgramKind.h"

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

MemberKind KindOfContent(std::string_view bytes) {
    switch (ContentKindOf(bytes)) {
        case ContentKind::Tokenized: return MemberKind::Tokenized;
        case ContentKind::Ascii: return MemberKind::Ascii;
        case ContentKind::Binary: return MemberKind::Binary;
        case ContentKind::Unknown: break;
    }
    return MemberKind::Other;
}

std::string_view NotAProgramReason(MemberKind kind) {
    return kind == MemberKind::Binary ? "a binary file (BLOAD), not a BASIC program" : "";
}

}  // namespace quillon
