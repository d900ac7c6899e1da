#include "ImageFile.h"

#include <algorithm>

#include "ImageLimits.h"
#include "shared/BufferedFile.h"

namespace quillon {

namespace {

// Enough of the start to tell every format by: the boot sector, the markers.
constexpr std::size_t HeadBytes = 1024;

// The file's first HeadBytes (fewer when it is shorter), and the format they
// and the file's size tell; None when the start cannot be read.
ImageFormat FormatOfStart(BufferedFile& file, const std::string& path, std::string& start) {
    if (file.AppendRest(start, HeadBytes - 1) == BufferedFile::ReadAll::Failed)
        return ImageFormat::None;
    const std::string_view head = std::string_view(start).substr(0, HeadBytes);
    const std::uint64_t size = head.size() == HeadBytes && file.OpenedSize() > 0
                                   ? static_cast<std::uint64_t>(file.OpenedSize())
                                   : head.size();
    return ImageFormatOf(path, head, size);
}

}  // namespace

ImageFormat ImageFileFormat(const std::string& path) {
    BufferedFile file(path);
    if (!file.IsOpen() || !file.IsRegularFile()) return ImageFormat::None;
    std::string start;
    return FormatOfStart(file, path, start);
}

ImageFileBytes ReadImageFile(const std::string& path) {
    ImageFileBytes out;
    BufferedFile file(path);
    if (!file.IsOpen()) {
        out.error = file.Failure() == NotARegularFileReason ? file.Failure()
                                                            : "cannot be opened: " + file.Failure();
        return out;
    }
    if (!file.IsRegularFile()) {
        out.error = NotARegularFileReason;
        return out;
    }
    std::string bytes;
    out.format = FormatOfStart(file, path, bytes);
    if (out.format == ImageFormat::None) {
        out.error = "not a disk, cassette or compressed image";
        return out;
    }
    const std::uint64_t limit = out.format == ImageFormat::Zip || out.format == ImageFormat::Gzip
                                    ? MaxUnpackedBytes
                                    : MaxEntryBytes;
    // A file larger than the limit says so before it is read.
    const auto size = static_cast<std::uint64_t>(std::max<std::int64_t>(file.OpenedSize(), 0));
    BufferedFile::ReadAll read = BufferedFile::ReadAll::TooLarge;
    if (size <= limit) {
        bytes.reserve(static_cast<std::size_t>(size));
        read = file.AppendRest(bytes, limit);
    }
    if (read == BufferedFile::ReadAll::TooLarge)
        out.error = "larger than " + std::to_string(limit >> 20) + " MB, more than any image holds";
    else if (read == BufferedFile::ReadAll::Failed)
        out.error = "cannot be read: " + file.Failure();
    else
        out.bytes = std::move(bytes);
    return out;
}

}  // namespace quillon
