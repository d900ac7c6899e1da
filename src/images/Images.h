#pragma once

// Programs where MSX users keep them: disk images (.DSK, the sectors of an
// MSX-DOS floppy), cassette images (.CAS) and the .zip and .gz files that
// archives distribute them in. Everything here only reads, works on bytes
// and reports failures as values: no call throws, none reads outside the
// image it is given. Members are named as MemberNames.h says.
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
// `quillon IMAGE::NAME` and F5 go through ResolveInput (input/), which reads
// the image once; Save proposes MemberLeafName(name) with ".ASC", beside the image.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ImageFile.h"
#include "ImageFormat.h"
#include "ImageLimits.h"
#include "ImageMember.h"
#include "MemberKind.h"
#include "MemberNames.h"

namespace quillon {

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

}  // namespace quillon
