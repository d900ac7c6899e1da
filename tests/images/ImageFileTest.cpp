#include "images/ImageFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "images/ImageLimits.h"
#include "support/ImageFiles.h"

namespace quillon {
namespace {

// A file of size bytes that begins with start, the rest a hole: a size over
// the limits costs no disk and no reading.
std::string SparseFile(const std::string& name, const std::string& start, std::uint64_t size) {
    const std::string path = test::WriteBytes(name, start);
    EXPECT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0) << name;
    return path;
}

// An image file is read whole within the limit of its format, or refused
// with the reason; ImageFileFormat tells the same format from its start.
TEST(ImageFile, ReadWholeWithinItsFormatsLimit) {
    const std::string dir = test::ImageDir();
    ::mkdir((dir + "folder.dsk").c_str(), 0755);
    ::unlink((dir + "pipe.dsk").c_str());
    ASSERT_EQ(::mkfifo((dir + "pipe.dsk").c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string path;
        ImageFormat format;  // what ImageFileFormat tells
        std::string error;   // what ReadImageFile says, "" when it reads it
    };
    const Case cases[] = {
        {"missing", dir + "missing.dsk", ImageFormat::None,
         "cannot be opened: No such file or directory"},
        {"a folder", dir + "folder.dsk", ImageFormat::None, "not a regular file"},
        {"a FIFO", dir + "pipe.dsk", ImageFormat::None, "not a regular file"},
        {"a listing", test::WriteBytes("text.dsk.txt", "10 PRINT\r\n"), ImageFormat::None,
         "not a disk, cassette or compressed image"},
        {"a disk at its limit", SparseFile("limit.dsk", "", MaxEntryBytes), ImageFormat::Disk, ""},
        {"a disk over it", SparseFile("over.dsk", "", MaxEntryBytes + 1), ImageFormat::Disk,
         "larger than 16 MB, more than any image holds"},
        {"a zip may hold more", SparseFile("big.zip", "PK\x03\x04", MaxEntryBytes + 1),
         ImageFormat::Zip, ""},
        {"but not more than all it unpacks to",
         SparseFile("over.zip", "PK\x03\x04", MaxUnpackedBytes + 1), ImageFormat::Zip,
         "larger than 64 MB, more than any image holds"},
        {"a cassette by its marker",
         test::WriteBytes("tape.bin", "\x1F\xA6\xDE\xBA\xCC\x13\x7D\x74 block"),
         ImageFormat::Cassette, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ImageFileFormat(c.path), c.format);
        const ImageFileBytes read = ReadImageFile(c.path);
        EXPECT_EQ(read.error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(read.format, c.format);
            EXPECT_TRUE(read.bytes == test::ReadFile(c.path)) << read.bytes.size() << " bytes";
        } else {
            EXPECT_TRUE(read.bytes.empty());
        }
    }
}

}  // namespace
}  // namespace quillon
