#include "ImageWrite.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>

#include "CassetteWrite.h"
#include "DiskWrite.h"
#include "images/ImageWalk.h"
#include "images/Images.h"
#include "output/SafeFileWriter.h"
#include "shared/AsciiText.h"
#include "shared/ProgramKind.h"

namespace quillon {

namespace {

using imagewrite::CassetteWrite;
using imagewrite::DiskWrite;

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
    return text.size() > tail.size() &&
           SameMemberName(text.substr(text.size() - tail.size()), tail);
}

ImageWriteResult Failed(std::string error) {
    ImageWriteResult out;
    out.error = std::move(error);
    return out;
}

// A volume serial number from the time, as MS-DOS's FORMAT makes one.
std::uint32_t SerialNow() {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::uint32_t>(now.tv_sec) ^ static_cast<std::uint32_t>(now.tv_nsec);
}

// The image as it is, or as it is made when missing; its format.
struct Loaded {
    std::string bytes;
    ImageFormat format = ImageFormat::None;
    bool created = false;
    std::string error;
};

Loaded LoadImage(const std::string& path, bool mayCreate, const ImageWriteOptions& options) {
    Loaded out;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) {
        if (!mayCreate) {
            out.error = "no such image";
        } else if (ImageNameMakesDisk(path)) {
            out.bytes = imagewrite::BlankDisk(options.newDisk, SerialNow());
            out.format = ImageFormat::Disk;
            out.created = true;
        } else if (ImageNameMakesCassette(path)) {
            out.format = ImageFormat::Cassette;
            out.created = true;
        } else {
            out.error =
                "no such image, and a name that ends in neither .DSK nor .CAS does not say "
                "which image to make";
        }
        return out;
    }
    ImageFileBytes file = ReadImageFile(path);
    if (!file.error.empty()) {
        out.error = file.error;
        return out;
    }
    out.format = file.format;
    out.bytes = std::move(file.bytes);
    if (out.format == ImageFormat::Zip || out.format == ImageFormat::Gzip)
        out.error = std::string("a compressed image (") +
                    (out.format == ImageFormat::Zip ? ".zip" : ".gz") +
                    ") is read-only: Quillon writes into disk (.DSK) and cassette (.CAS) "
                    "images only";
    return out;
}

// Why member cannot be written into an image of its own: it names a member
// of an image inside the image.
std::string NestedProblem(std::string_view member) {
    if (member.find("::") == std::string_view::npos) return "";
    return "an image inside an image is read-only: write into " +
           std::string(member.substr(0, member.find("::"))) + " as a file of its own";
}

// The reader over the image as changed, when it reads it in full.
std::unique_ptr<images::MemberSource> ReadInFull(std::string_view path, const std::string& image,
                                                 ImageFormat format, images::UnpackBudget& budget) {
    std::unique_ptr<images::MemberSource> source = images::OpenSource(format, path, image, budget);
    if (!source || !source->Error().empty() || source->Incomplete() || source->FirstDamaged())
        return nullptr;
    return source;
}

// Whether the image as changed is still told as format by its bytes: a tape
// that a write has grown can come to look like a disk (its first bytes a boot
// sector's), and would then be read as one.
bool StillTold(ImageFormat format, std::string_view name, const std::string& image) {
    return ImageFormatOf(name, image) == format;
}

// Whether the member reads back from the image written as it was put: one
// reading of the image, as a user's next look at it is.
bool ReadsBack(std::string_view path, const std::string& image, std::string_view member,
               std::string_view bytes, ImageFormat format) {
    if (!StillTold(format, path, image)) return false;
    images::UnpackBudget budget;
    const std::unique_ptr<images::MemberSource> source = ReadInFull(path, image, format, budget);
    if (!source) return false;
    const std::vector<ImageMember>& members = source->Members();
    const auto found = std::find_if(members.begin(), members.end(), [&](const ImageMember& m) {
        return SameMemberName(m.name, member);
    });
    if (found == members.end()) return false;
    const MemberBytes got = source->Read(static_cast<std::size_t>(found - members.begin()));
    if (!got.error.empty()) return false;
    if (format == ImageFormat::Disk) return got.bytes == bytes;
    if (StartsAsTokenized(bytes)) {
        // The tape keeps the program with the zeros CSAVE writes after it.
        return got.bytes.compare(0, bytes.size(), bytes) == 0 &&
               got.bytes.find_first_not_of('\0', bytes.size()) == std::string::npos;
    }
    if (!bytes.empty() && bytes.back() == '\x1A') bytes.remove_suffix(1);
    return got.bytes == bytes;
}

ImageWriteResult Commit(const std::string& path, const Loaded& loaded, ImageWriteResult out) {
    std::string error;
    if (!WriteFileSafely(path, loaded.bytes, error))
        return Failed("cannot be written: " + error + "; the image is as it was");
    out.created = loaded.created;
    return out;
}

// Why an image of format, named name, cannot be written: it is none, or
// its bytes say it is something else (a tape that starts as a tokenized
// program does), so that it would not be read as what is written.
std::string NotWritable(ImageFormat format, std::string_view name, const std::string& image) {
    if (format == ImageFormat::None || (!image.empty() && ImageFormatOf(name, image) != format))
        return "not a disk or cassette image";
    return "";
}

}  // namespace

bool ImageNameMakesDisk(std::string_view image) {
    return EndsWithNoCase(image, ".dsk");
}

bool ImageNameMakesCassette(std::string_view image) {
    return EndsWithNoCase(image, ".cas");
}

namespace {

// PutImageBytes on changed, which holds anything after a failure.
ImageWriteResult PutInto(std::string& changed, ImageFormat format, std::string_view name,
                         std::string_view member, std::string_view bytes,
                         const ImageWriteOptions& options) {
    if (std::string nested = NestedProblem(member); !nested.empty()) return Failed(nested);
    if (std::string why = NotWritable(format, name, changed); !why.empty()) return Failed(why);
    ImageWriteResult out;
    if (format == ImageFormat::Disk) {
        DiskWrite disk(changed);
        const std::string error =
            disk.Put(member, bytes, options.time ? *options.time : imagewrite::DosTimeNow());
        if (!error.empty()) return Failed(error);
        out.freeBytes = disk.FreeBytes();
        out.member = AsciiUpper(member);
    } else {
        CassetteWrite tape(changed);
        if (const std::string error = tape.Put(member, bytes); !error.empty()) return Failed(error);
        out.member = std::string(member);
    }
    if (!ReadsBack(name, changed, out.member, bytes, format))
        return Failed(
            "the image as changed would not read back as written, so it is left as it was");
    return out;
}

}  // namespace

ImageWriteResult PutImageBytes(std::string& image, ImageFormat format, std::string_view name,
                               std::string_view member, std::string_view bytes,
                               const ImageWriteOptions& options) {
    std::string changed = image;
    ImageWriteResult out = PutInto(changed, format, name, member, bytes, options);
    if (out.Written()) image = std::move(changed);
    return out;
}

ImageWriteResult RemoveImageBytes(std::string& image, ImageFormat format, std::string_view name,
                                  std::string_view member) {
    if (std::string nested = NestedProblem(member); !nested.empty()) return Failed(nested);
    if (std::string why = NotWritable(format, name, image); !why.empty()) return Failed(why);
    std::string changed = image;
    ImageWriteResult out;
    out.member = std::string(member);
    if (format == ImageFormat::Disk) {
        DiskWrite disk(changed);
        if (const std::string error = disk.Remove(member); !error.empty()) return Failed(error);
        out.freeBytes = disk.FreeBytes();
    } else {
        CassetteWrite tape(changed);
        if (const std::string error = tape.Remove(member); !error.empty()) return Failed(error);
    }
    // An empty tape is no image to list, and is what is left of one.
    images::UnpackBudget budget;
    if (!changed.empty() &&
        (!StillTold(format, name, changed) || !ReadInFull(name, changed, format, budget)))
        return Failed("the image as changed would not read back, so it is left as it was");
    image = std::move(changed);
    return out;
}

ImageWriteResult PutImageMember(const std::string& path, std::string_view member,
                                std::string_view bytes, const ImageWriteOptions& options) {
    Loaded loaded = LoadImage(path, true, options);
    if (!loaded.error.empty()) return Failed(loaded.error);
    // What is read is written only when the write works: no copy to keep.
    ImageWriteResult out = PutInto(loaded.bytes, loaded.format, path, member, bytes, options);
    if (!out.Written()) return out;
    return Commit(path, loaded, std::move(out));
}

ImageWriteResult RemoveImageMember(const std::string& path, std::string_view member) {
    Loaded loaded = LoadImage(path, false, {});
    if (!loaded.error.empty()) return Failed(loaded.error);
    ImageWriteResult out = RemoveImageBytes(loaded.bytes, loaded.format, path, member);
    if (!out.Written()) return out;
    return Commit(path, loaded, std::move(out));
}

ImageWriteResult MakeImage(const std::string& path, const ImageWriteOptions& options) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return Failed("a file of that name is there already");
    Loaded loaded = LoadImage(path, true, options);
    if (!loaded.error.empty()) return Failed(loaded.error);
    ImageWriteResult out;
    if (loaded.format == ImageFormat::Disk) out.freeBytes = DiskWrite(loaded.bytes).FreeBytes();
    return Commit(path, loaded, std::move(out));
}

}  // namespace quillon
