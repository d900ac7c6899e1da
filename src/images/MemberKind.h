#pragma once

#include <string_view>

namespace quillon {

// What a member holds. The first four are told by content, as for any file
// (ContentKindOf, load/ProgramKind.h): a tokenized program, an ASCII listing,
// a binary file (BSAVE / BLOAD; also a cassette's binary header), and
// "other" for a content that shows none of them.
enum class MemberKind {
    Tokenized,
    Ascii,
    Binary,
    Other,
    Damaged,   // cannot be read: ImageMember::problem says why
    Disk,      // an image inside an archive; its own members follow it
    Cassette,  //   in the listing, named "IMAGE::NAME"
    Archive,
};

// "tokenized", "ascii", "binary", "other", "damaged", "disk", "cassette", "archive".
std::string_view MemberKindName(MemberKind kind);
// Tokenized programs and ASCII listings: what the viewer opens first.
inline bool IsBasicKind(MemberKind kind) {
    return kind == MemberKind::Tokenized || kind == MemberKind::Ascii;
}
// Images that hold members of their own.
inline bool IsImageKind(MemberKind kind) {
    return kind == MemberKind::Disk || kind == MemberKind::Cassette || kind == MemberKind::Archive;
}
// The kind that a file's bytes show (one of the first four).
MemberKind KindOfContent(std::string_view bytes);
// Why a member of kind is not listed when it is opened by its name, as the
// chooser says why its row does not open: "a binary file (BLOAD), not a BASIC
// program"; "" for the kinds that are read as programs. (A damaged member
// gives its own problem as ReadImageMember's error.)
std::string_view NotAProgramReason(MemberKind kind);

}  // namespace quillon
