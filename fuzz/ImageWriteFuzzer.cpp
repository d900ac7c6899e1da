// Random disk and cassette images and random writes into them: every write
// either is refused, leaving the image's bytes as they were, or reads back
// as written, with the image still read (in full, unless an image inside it
// was not before) and a disk's size the same.
//
// Input: a flags byte (bit 0: remove rather than put; bit 1: a cassette
// rather than a disk; bit 2: the content is a tokenized program), 12 bytes of
// the member's name (up to the first 0), two bytes of the content's size, and
// the image.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "images/Images.h"
#include "imagewrite/ImageWrite.h"

namespace {

constexpr std::size_t NameBytes = 12, HeadBytes = 1 + NameBytes + 2;

std::string Content(std::size_t size, bool tokenized) {
    std::string out(size, '\0');
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<char>('A' + i % 23);
    if (tokenized && size > 0) out[0] = '\xFF';
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillon;
    if (size < HeadBytes) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::uint8_t flags = data[0];
    std::string member(input.substr(1, NameBytes));
    member.erase(std::min(member.find('\0'), member.size()));
    const std::size_t contentSize = (data[NameBytes + 1] | data[NameBytes + 2] << 8) % 20000;
    const std::string content = Content(contentSize, (flags & 4) != 0);
    const bool tape = (flags & 2) != 0;
    const ImageFormat format = tape ? ImageFormat::Cassette : ImageFormat::Disk;
    const char* name = tape ? "fuzz.cas" : "fuzz.dsk";
    const std::string original(input.substr(HeadBytes));
    std::string image = original;

    ImageWriteOptions options;
    options.time = imagewrite::DosTime{};
    const bool remove = (flags & 1) != 0;
    const ImageWriteResult result =
        remove ? RemoveImageBytes(image, format, name, member)
               : PutImageBytes(image, format, name, member, content, options);
    if (!result.Written()) {
        FUZZ_CHECK(image == original, "a refused write leaves the image as it was");
        return 0;
    }
    FUZZ_CHECK(!result.error.size(), "a write that is done has no error");
    if (!tape) FUZZ_CHECK(image.size() == original.size(), "a disk keeps its size");
    if (image.empty()) return 0;  // the last file of a tape removed
    // An image inside the image that does not read was so before.
    const ImageListing listing = ListImage(name, image);
    FUZZ_CHECK(listing.error.empty(), "the image written reads");
    FUZZ_CHECK(!listing.incomplete || ListImage(name, original).incomplete,
               "the image written reads in full");
    if (remove) return 0;
    const MemberBytes got = ReadImageMember(name, image, result.member);
    FUZZ_CHECK(got.error.empty(), "the member written opens");
    if (!tape || content.empty() || content[0] != '\xFF')
        FUZZ_CHECK(got.bytes == content, "the member reads back as written");
    else
        FUZZ_CHECK(got.bytes.compare(0, content.size(), content) == 0,
                   "the program reads back from the tape");
    return 0;
}
