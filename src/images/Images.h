#pragma once

// Programs where MSX users keep them: disk images (.DSK, the sectors of an
// MSX-DOS floppy), cassette images (.CAS) and the .zip and .gz files that
// archives distribute them in. Everything here only reads, works on bytes
// and reports failures as values: no call throws, none reads outside the
// image it is given.
//
// A member is named IMAGE::NAME. NAME is the member's path inside the image:
//   "GAME.BAS"                 a file in a disk's root directory
//   "GAMES/SHOOT.BAS"          a file in an MSX-DOS 2 subdirectory
//   "HELLO"                    a cassette file, by its 6-character name
//   "DISK.DSK::GAME.BAS"       a file on a disk image kept in a .zip
// Names are matched without regard to the case of A-Z.
//
// For the viewer, a chooser over an image is:
//   if (ImageFileFormat(path) != ImageFormat::None) {
//       const ImageListing list = ListImageFile(path);
//       // list.error: the image cannot be read at all, show it instead;
//       // list.notices: show them beside the members (the image still lists).
//       // Show list.members (name, MemberKindName(kind), size), the members
//       // with IsBasicKind(kind) first; a member with !opens shows its problem.
//   }
// and opening the chosen member is:
//   const MemberBytes got = ReadImageFileMember(path, member.name);
//   // got.error non-empty: show it as the load error of JoinMemberName(path, name);
//   // otherwise load got.bytes as the file's bytes would load (the core's
//   // load over bytes) with JoinMemberName(path, name) as the shown name.
// `quillon IMAGE::NAME` and F5 go through SplitMemberName and the same call;
// Save proposes MemberLeafName(name) with ".ASC", beside the image.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// What a member holds. The first four are told by content, as for any file:
// 0xFF first is a tokenized program; otherwise an ASCII listing when its
// first line that is not empty (blanks, CR and LF skipped) begins with a
// decimal digit; 0xFE first (or a cassette's binary header) is a binary file
// (BSAVE / BLOAD); anything else is "other".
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
MemberKind ProgramKindOf(std::string_view bytes);
// Why a member of kind is not listed when it is opened by its name, as the
// chooser says why its row does not open: "a binary file (BLOAD), not a BASIC
// program"; "" for the kinds that are read as programs. (A damaged member
// gives its own problem as ReadImageMember's error.)
std::string_view NotAProgramReason(MemberKind kind);

struct ImageMember {
    std::string name;  // the path inside the image, as above
    MemberKind kind = MemberKind::Other;
    std::int64_t size = 0;  // bytes as ReadImageMember gives them (as recorded when damaged)
    bool opens = true;      // ReadImageMember gives its bytes
    std::string problem;    // why it does not open (or why an image in it cannot be listed)
};

struct ImageListing {
    // In image order; each image inside an archive is followed by its members.
    std::vector<ImageMember> members;
    // Worth telling while the listing still holds, e.g. "the boot sector holds
    // no usable disk parameters (...); read as a standard 720 KB disk".
    // Notices about an image inside an archive begin with its name and ": ".
    std::vector<std::string> notices;
    // Something in the image is not read (a member or more left out or cut
    // short, a damaged archive, a directory not listed): a notice says what.
    bool incomplete = false;
    std::string error;  // the image cannot be read at all; members is then empty
};

struct MemberBytes {
    std::string bytes;  // the member as a file of its own, when error is empty
    MemberKind kind = MemberKind::Other;
    std::vector<std::string> notices;  // as in ImageListing
    bool incomplete = false;           // as in ImageListing, for the image read
    std::string error;                 // what is wrong, without the member's name
};

enum class ImageFormat { None, Disk, Cassette, Zip, Gzip };

// What to unpack at most: a few times the largest real disk image. More is a
// message, not an exhausted machine.
inline constexpr std::uint64_t MaxEntryBytes = 16u << 20;     // one member or image
inline constexpr std::uint64_t MaxUnpackedBytes = 64u << 20;  // one image with all it holds
inline constexpr int MaxImageNesting = 4;                     // archives inside archives
// A 720 KB disk holds at most some 23 000 entries in its directories; no image
// lists more members than that, nor one with all it holds more than twice as
// many.
inline constexpr std::size_t MaxMembers = 32768;
inline constexpr std::size_t MaxListedMembers = 2 * MaxMembers;

// The image format by content (a FAT12 boot sector, the cassette marker, the
// zip or gzip magic), else by name (.dsk, .cas, .zip, .gz in any case). A
// file that starts with 0xFF is a tokenized program whatever its name.
// fullSize is the size of the whole file when bytes is only its start.
ImageFormat ImageFormatOf(std::string_view name, std::string_view bytes,
                          std::optional<std::uint64_t> fullSize = std::nullopt);
// The same for a file, from its first bytes and its size; None when it cannot be read.
ImageFormat ImageFileFormat(const std::string& path);

// The members of an image held in memory; name is the image's own name (for
// a .gz, its member is named after it without ".gz").
ImageListing ListImage(std::string_view name, std::string_view bytes);
ImageListing ListImageFile(const std::string& path);

// The member a compressed file offers as its one program, to open without a
// chooser: the only tokenized program or ASCII listing in listing, when the
// rest cannot be meant instead. Text and binary files beside it are fine (a
// zip of GAME.BAS and README.TXT); a second program, a damaged member, an
// image inside (a disk has a directory to choose from) or a notice (the
// listing may be incomplete) leave the choice to the user: nullopt.
std::optional<std::string> SoleProgramName(const ImageListing& listing);

// One member's bytes; member may reach into images inside archives ("D.DSK::G.BAS").
MemberBytes ReadImageMember(std::string_view name, std::string_view bytes, std::string_view member);
MemberBytes ReadImageFileMember(const std::string& path, std::string_view member);

// Lists as ListImage does, and on the way hands every member that opens, with
// its bytes, to visit: one unpacking for all members, as extracting them all
// needs. Images inside archives are visited too, before their own members.
using MemberVisitor = std::function<void(const ImageMember&, const MemberBytes&)>;
ImageListing VisitImageMembers(std::string_view name, std::string_view bytes,
                               const MemberVisitor& visit);
ImageListing VisitImageFileMembers(const std::string& path, const MemberVisitor& visit);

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
// Equal but for the case of A-Z.
bool SameMemberName(std::string_view a, std::string_view b);
// A name as a message shows it: every control character (below 0x20, and
// 0x7F), which a terminal would act on or which would break the line, as '_'.
// Other bytes stay as they are: UTF-8 names, and the raw Shift-JIS or MSX
// bytes of names that are in no known encoding.
std::string PrintableName(std::string_view name);

}  // namespace quillon
