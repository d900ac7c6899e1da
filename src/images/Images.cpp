#include "Images.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "ArchiveImage.h"
#include "CassetteImage.h"
#include "DiskImage.h"

namespace quillon {

namespace {

using images::UnpackBudget;

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() &&
           SameMemberName(text.substr(text.size() - tail.size()), tail);
}

std::unique_ptr<images::MemberSource> OpenSource(ImageFormat format, std::string_view name,
                                                 std::string_view bytes, UnpackBudget& budget) {
    switch (format) {
        case ImageFormat::Disk: return std::make_unique<images::DiskImage>(bytes, budget);
        case ImageFormat::Cassette: return std::make_unique<images::CassetteImage>(bytes);
        case ImageFormat::Zip:
        case ImageFormat::Gzip:
            return std::make_unique<images::ArchiveImage>(format, name, bytes, budget);
        case ImageFormat::None: break;
    }
    return nullptr;
}

std::string NotAnImage() {
    return "not a disk, cassette or compressed image";
}

// Appends the members of one image, each name after prefix, and then those of
// the images inside it; gives the error when the image cannot be read.
std::string ListInto(ImageListing& out, const std::string& prefix, std::string_view name,
                     std::string_view bytes, UnpackBudget& budget, int depth,
                     const MemberVisitor* visit) {
    const ImageFormat format = ImageFormatOf(name, bytes);
    const std::unique_ptr<images::MemberSource> source = OpenSource(format, name, bytes, budget);
    if (!source) return NotAnImage();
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
        const std::size_t at = out.members.size() - 1;
        if (depth + 1 >= MaxImageNesting) {
            out.members[at].problem = "images nested more than " + std::to_string(MaxImageNesting) +
                                      " deep are not opened";
            out.notices.push_back(member.name + ": " + out.members[at].problem);
            out.incomplete = true;
            continue;
        }
        const MemberBytes inner = source->Read(i);
        if (visit != nullptr) (*visit)(member, inner);
        const std::string error = inner.error.empty()
                                      ? ListInto(out, member.name + "::", members[i].name,
                                                 inner.bytes, budget, depth + 1, visit)
                                      : inner.error;
        if (!error.empty()) {
            out.members[at].problem = error;
            out.notices.push_back(member.name + ": " + error);
            out.incomplete = true;
        }
    }
    return "";
}

MemberBytes ReadFrom(std::string_view name, std::string_view bytes, std::string_view member,
                     UnpackBudget& budget, int depth) {
    MemberBytes out;
    const std::unique_ptr<images::MemberSource> source =
        OpenSource(ImageFormatOf(name, bytes), name, bytes, budget);
    const std::string in = depth == 0 ? "" : " in " + std::string(name);
    if (!source) {
        out.error = depth == 0 ? NotAnImage() : std::string(name) + " is " + NotAnImage();
        return out;
    }
    if (!source->Error().empty()) {
        out.error = (depth == 0 ? "" : std::string(name) + ": ") + source->Error();
        return out;
    }
    const std::size_t cut = member.find("::");
    const std::string_view head = member.substr(0, cut);
    const std::vector<ImageMember>& members = source->Members();
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!SameMemberName(members[i].name, head)) continue;
        if (cut == std::string_view::npos) return source->Read(i);
        if (!IsImageKind(members[i].kind)) {
            out.error = std::string(head) + in + " is not an image";
            return out;
        }
        if (depth + 1 >= MaxImageNesting) {
            out.error = "images nested more than " + std::to_string(MaxImageNesting) +
                        " deep are not opened";
            return out;
        }
        MemberBytes inner = source->Read(i);
        if (!inner.error.empty()) return inner;
        MemberBytes got =
            ReadFrom(members[i].name, inner.bytes, member.substr(cut + 2), budget, depth + 1);
        got.notices.insert(got.notices.begin(), inner.notices.begin(), inner.notices.end());
        got.incomplete = got.incomplete || inner.incomplete;
        return got;
    }
    out.error = "no member named " + std::string(head) + in;
    return out;
}

struct FileBytes {
    std::string bytes;
    std::string error;
};

// At most limit bytes of the file: more is an error, not a read of everything.
FileBytes ReadFileBytes(const std::string& path, std::uint64_t limit) {
    FileBytes out;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        out.error = std::string("cannot be opened: ") + std::strerror(errno);
        return out;
    }
    std::string chunk(64 * 1024, '\0');
    for (;;) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
        out.bytes.append(chunk.data(), got);
        if (out.bytes.size() > limit) {
            out.error =
                "larger than " + std::to_string(limit >> 20) + " MB, more than any image holds";
            break;
        }
        if (got < chunk.size()) {
            if (std::ferror(file) != 0)
                out.error = std::string("cannot be read: ") + std::strerror(errno);
            break;
        }
    }
    std::fclose(file);
    if (!out.error.empty()) out.bytes.clear();
    return out;
}

// The whole image file, when it is one: a .zip may be as large as all it
// unpacks to, a disk or cassette no larger than one member may be.
FileBytes ReadImageFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {"", std::string("cannot be opened: ") + std::strerror(errno)};
    if (!S_ISREG(info.st_mode)) return {"", "not a regular file"};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return {"", std::string("cannot be opened: ") + std::strerror(errno)};
    std::fclose(file);
    const ImageFormat format = ImageFileFormat(path);
    if (format == ImageFormat::None) return {"", NotAnImage()};
    return ReadFileBytes(path, format == ImageFormat::Zip || format == ImageFormat::Gzip
                                   ? MaxUnpackedBytes
                                   : MaxEntryBytes);
}

}  // namespace

namespace images {

std::string MemberSource::TypableName(std::string name, bool pathAllowed) {
    name = PrintableName(name);
    for (char& c : name)
        if (c == ':' || (c == '/' && !pathAllowed)) c = '_';
    return name;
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
    const auto upper = [](std::string name) {
        for (char& c : name) c = UpperAscii(c);
        return name;
    };
    const auto [first, fresh] = taken_.try_emplace(upper(member.name), 2);
    if (!fresh) {
        // "~N" names may be taken themselves, by a member named so.
        int& next = first->second;
        std::string name;
        do name = member.name + "~" + std::to_string(next++);
        while (taken_.count(upper(name)) != 0);
        member.name = std::move(name);
        taken_.emplace(upper(member.name), 2);
    }
    members_.push_back(std::move(member));
}

MemberBytes Unreadable(const ImageMember& member) {
    MemberBytes out;
    out.kind = member.kind;
    out.error = member.problem.empty() ? "it cannot be read" : member.problem;
    return out;
}

}  // namespace images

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

ImageFormat ImageFormatOf(std::string_view name, std::string_view bytes,
                          std::optional<std::uint64_t> fullSize) {
    const auto starts = [bytes](std::string_view magic) {
        return bytes.substr(0, magic.size()) == magic;
    };
    if (starts("PK\x03\x04") || starts("PK\x05\x06")) return ImageFormat::Zip;
    if (starts("\x1F\x8B")) return ImageFormat::Gzip;
    if (starts(images::CassetteMarker)) return ImageFormat::Cassette;
    if (images::LooksLikeDisk(bytes, fullSize.value_or(bytes.size()))) return ImageFormat::Disk;
    if (starts("\xFF")) return ImageFormat::None;
    if (EndsWithNoCase(name, ".dsk")) return ImageFormat::Disk;
    if (EndsWithNoCase(name, ".cas")) return ImageFormat::Cassette;
    if (EndsWithNoCase(name, ".zip")) return ImageFormat::Zip;
    if (EndsWithNoCase(name, ".gz")) return ImageFormat::Gzip;
    return ImageFormat::None;
}

ImageFormat ImageFileFormat(const std::string& path) {
    // A FIFO or a device is never an image; reading it could wait forever.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return ImageFormat::None;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return ImageFormat::None;
    std::string head(1024, '\0');
    head.resize(std::fread(head.data(), 1, head.size(), file));
    const bool failed = std::ferror(file) != 0;
    std::uint64_t size = head.size();
    if (head.size() == 1024 && std::fseek(file, 0, SEEK_END) == 0) {
        const long end = std::ftell(file);
        if (end > 0) size = static_cast<std::uint64_t>(end);
    }
    std::fclose(file);
    if (failed) return ImageFormat::None;
    return ImageFormatOf(path, head, size);
}

ImageListing ListImage(std::string_view name, std::string_view bytes) {
    ImageListing out;
    UnpackBudget budget;
    out.error = ListInto(out, "", name, bytes, budget, 0, nullptr);
    if (!out.error.empty()) out.members.clear();
    return out;
}

ImageListing VisitImageMembers(std::string_view name, std::string_view bytes,
                               const MemberVisitor& visit) {
    ImageListing out;
    UnpackBudget budget;
    out.error = ListInto(out, "", name, bytes, budget, 0, &visit);
    if (!out.error.empty()) out.members.clear();
    return out;
}

ImageListing ListImageFile(const std::string& path) {
    const FileBytes file = ReadImageFile(path);
    if (!file.error.empty()) {
        ImageListing out;
        out.error = file.error;
        return out;
    }
    return ListImage(path, file.bytes);
}

ImageListing VisitImageFileMembers(const std::string& path, const MemberVisitor& visit) {
    const FileBytes file = ReadImageFile(path);
    if (!file.error.empty()) {
        ImageListing out;
        out.error = file.error;
        return out;
    }
    return VisitImageMembers(path, file.bytes, visit);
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

MemberBytes ReadImageMember(std::string_view name, std::string_view bytes,
                            std::string_view member) {
    UnpackBudget budget;
    return ReadFrom(name, bytes, member, budget, 0);
}

MemberBytes ReadImageFileMember(const std::string& path, std::string_view member) {
    const FileBytes file = ReadImageFile(path);
    if (!file.error.empty()) {
        MemberBytes out;
        out.error = file.error;
        return out;
    }
    return ReadImageMember(path, file.bytes, member);
}

std::optional<MemberName> SplitMemberName(std::string_view text) {
    const std::size_t cut = text.find("::");
    if (cut == std::string_view::npos || cut == 0 || cut + 2 == text.size()) return std::nullopt;
    return MemberName{std::string(text.substr(0, cut)), std::string(text.substr(cut + 2))};
}

std::string MemberLeafName(std::string_view member) {
    const std::size_t images = member.rfind("::");
    if (images != std::string_view::npos) member.remove_prefix(images + 2);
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
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    return true;
}

}  // namespace quillon
