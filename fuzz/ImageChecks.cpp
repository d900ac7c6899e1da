#include "ImageChecks.h"

#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "images/Images.h"

namespace quillon::fuzz {

namespace {

// True when every piece of bytes, cut at multiples of piece, stands in the
// image at a multiple of align.
bool PiecesInImage(std::string_view bytes, std::string_view image, std::size_t piece,
                   std::size_t align) {
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        const std::string_view part = bytes.substr(at, piece);
        bool found = false;
        for (std::size_t from = 0; !found && from + part.size() <= image.size(); from += align)
            found = image.substr(from, part.size()) == part;
        if (!found) return false;
    }
    return true;
}

bool FromImage(std::string_view bytes, std::string_view image, Origin origin) {
    switch (origin) {
        case Origin::DiskSectors: return PiecesInImage(bytes, image, 512, 512);
        case Origin::CassetteBlocks:
            // A block is one piece; a listing's blocks are 256 bytes each.
            return PiecesInImage(bytes, image, 256, 1) ||
                   (!bytes.empty() && bytes[0] == '\xFF' &&
                    PiecesInImage(bytes.substr(1), image, image.size() + 1, 1));
        case Origin::Unpacked: return bytes.size() <= MaxEntryBytes;
    }
    return false;
}

bool SameMember(const ImageMember& a, const ImageMember& b) {
    return a.name == b.name && a.kind == b.kind && a.size == b.size && a.opens == b.opens &&
           a.problem == b.problem;
}

}  // namespace

void CheckMemberSource(const images::MemberSource& source, std::string_view image, Origin origin) {
    if (!source.Error().empty()) {
        FUZZ_CHECK(source.Members().empty(), "an image that cannot be read lists nothing");
        return;
    }
    FUZZ_CHECK(source.Members().size() <= MaxMembers, "no image lists more than MaxMembers");
    std::uint64_t opening = 0;
    for (const ImageMember& member : source.Members())
        if (member.opens) opening += static_cast<std::uint64_t>(member.size);
    // A cluster is read for one file at most.
    if (origin == Origin::DiskSectors)
        FUZZ_CHECK(opening <= image.size(), "a disk's files add up to no more than the disk");
    for (const std::string& notice : source.Notices())
        FUZZ_CHECK(notice == PrintableName(notice), "notices hold no control character");
    for (std::size_t i = 0; i < source.Members().size(); ++i) {
        const ImageMember& member = source.Members()[i];
        FUZZ_CHECK(!member.name.empty(), "every member has a name");
        FUZZ_CHECK(member.name == PrintableName(member.name), "names hold no control character");
        FUZZ_CHECK(member.name.find("::") == std::string::npos, "no name holds the separator");
        for (std::size_t j = 0; j < i; ++j)
            FUZZ_CHECK(!SameMemberName(member.name, source.Members()[j].name),
                       "names are unique without regard to case");
        const MemberBytes read = source.Read(i);
        const MemberBytes again = source.Read(i);
        FUZZ_CHECK(read.bytes == again.bytes && read.error == again.error,
                   "reading twice gives the same");
        if (member.opens) {
            FUZZ_CHECK(read.error.empty(), "a member that opens gives no error");
            FUZZ_CHECK(static_cast<std::int64_t>(read.bytes.size()) == member.size,
                       "a member opens with its listed size");
            FUZZ_CHECK(read.kind == member.kind, "a member opens as the kind listed");
            FUZZ_CHECK(FromImage(read.bytes, image, origin),
                       "a member's bytes come from the image");
        } else {
            FUZZ_CHECK(!member.problem.empty(), "a member that does not open says why");
            FUZZ_CHECK(read.error == member.problem, "and opening it gives that message");
            FUZZ_CHECK(read.bytes.empty(), "and no bytes");
        }
    }
}

void CheckImageListing(std::string_view name, std::string_view bytes) {
    if (ImageFormatOf(name, bytes) == ImageFormat::None) return;
    const ImageListing listing = ListImage(name, bytes);
    const ImageListing again = ListImage(name, bytes);
    FUZZ_CHECK(listing.error == again.error && listing.notices == again.notices &&
                   listing.members.size() == again.members.size(),
               "listing twice gives the same");
    FUZZ_CHECK(listing.error.empty() || listing.members.empty(), "an error lists nothing");
    // Visiting lists the same and hands over each member that opens, as read by its name.
    std::size_t visited = 0;
    const ImageListing visiting =
        VisitImageMembers(name, bytes, [&](const ImageMember& member, const MemberBytes& got) {
            ++visited;
            FUZZ_CHECK(member.opens, "only members that open are visited");
            const MemberBytes read = ReadImageMember(name, bytes, member.name);
            FUZZ_CHECK(got.bytes == read.bytes && got.error == read.error,
                       "a visited member has the bytes its name reads");
        });
    FUZZ_CHECK(visiting.members.size() == listing.members.size(), "visiting lists the same");
    std::size_t opening = 0;
    for (std::size_t i = 0; i < listing.members.size(); ++i) {
        const ImageMember& member = listing.members[i];
        FUZZ_CHECK(SameMember(member, visiting.members[i]), "visiting lists the same members");
        // Images nested too deep are listed but not opened on the way.
        if (member.opens && !(IsImageKind(member.kind) && !member.problem.empty() &&
                              member.problem.rfind("images nested", 0) == 0))
            ++opening;
    }
    FUZZ_CHECK(visited == opening, "every member that opens is visited once");
    for (std::size_t i = 0; i < listing.members.size(); ++i) {
        const ImageMember& member = listing.members[i];
        FUZZ_CHECK(SameMember(member, again.members[i]), "listing twice gives the same members");
        const MemberBytes read = ReadImageMember(name, bytes, member.name);
        if (member.opens) {
            FUZZ_CHECK(read.error.empty(), "a listed member opens by its name");
            FUZZ_CHECK(static_cast<std::int64_t>(read.bytes.size()) == member.size,
                       "with its listed size");
        } else {
            FUZZ_CHECK(!read.error.empty(), "or gives a message");
        }
    }
}

}  // namespace quillon::fuzz
