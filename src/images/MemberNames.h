#pragma once

// A member is named IMAGE::NAME. NAME is the member's path inside the image:
//   "GAME.BAS"                 a file in a disk's root directory
//   "GAMES/SHOOT.BAS"          a file in an MSX-DOS 2 subdirectory
//   "HELLO"                    a cassette file, by its 6-character name
//   "DISK.DSK::GAME.BAS"       a file on a disk image kept in a .zip
// Names are matched without regard to the case of A-Z.

#include <optional>
#include <string>
#include <string_view>

namespace quillon {

// "IMAGE::NAME" cut at its first "::"; nullopt when there is none or a side is empty.
struct MemberName {
    std::string image;
    std::string member;
};
std::optional<MemberName> SplitMemberName(std::string_view text);
inline std::string JoinMemberName(std::string_view image, std::string_view member) {
    return std::string(image) + "::" + std::string(member);
}
// The member's own file name: "DISK.DSK::GAMES/SHOOT.BAS" gives "SHOOT.BAS".
std::string MemberLeafName(std::string_view member);
// The name of the innermost member: "DISK.DSK::GAMES/SHOOT.BAS" gives "GAMES/SHOOT.BAS",
// the name an image inside an image is listed by.
std::string_view InnermostMemberName(std::string_view member);
// Equal but for the case of A-Z.
bool SameMemberName(std::string_view a, std::string_view b);
// A name as a message shows it: every control character (below 0x20, and
// 0x7F), which a terminal would act on or which would break the line, as '_'.
// Other bytes stay as they are: UTF-8 names, and the raw Shift-JIS or MSX
// bytes of names that are in no known encoding.
std::string PrintableName(std::string_view name);

}  // namespace quillon
