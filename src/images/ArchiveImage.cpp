#include "ArchiveImage.h"

#include <clocale>

#include <algorithm>
#include <memory>

#include "ArchiveLibrary.h"
#include "MemberNames.h"

namespace quillon::images {

namespace {

constexpr std::size_t ChunkBytes = 64 * 1024;

std::string ErrorText(const ArchiveLibrary& lib, archive* a) {
    // libarchive's messages can quote a name from the archive as it is.
    const char* text = lib.error_string(a);
    return text != nullptr && *text != '\0' ? PrintableName(text) : "unknown error";
}

std::string Megabytes(std::uint64_t bytes) {
    return std::to_string(bytes >> 20) + " MB";
}

// The file a .gz packs: named after it without ".gz", else by the name its
// header keeps, else "DATA".
std::string GzipMemberName(std::string_view name, std::string_view bytes) {
    std::string leaf(name.substr(name.find_last_of('/') + 1));
    if (leaf.size() > 3) {
        std::string tail = leaf.substr(leaf.size() - 3);
        std::transform(tail.begin(), tail.end(), tail.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (tail == ".gz") return leaf.substr(0, leaf.size() - 3);
    }
    // Header: magic, method, flags, time, extra flags, system; then the
    // optional extra field and the zero-ended original name.
    if (bytes.size() > 10 && (bytes[3] & 0x08) != 0) {
        std::size_t at = 10;
        if ((bytes[3] & 0x04) != 0 && bytes.size() > 12)
            at += 2 + (static_cast<std::uint8_t>(bytes[10]) | static_cast<std::uint8_t>(bytes[11])
                                                                  << 8);
        const std::size_t end = bytes.find('\0', at);
        if (at < bytes.size() && end != std::string_view::npos && end > at) {
            std::string original(bytes.substr(at, end - at));
            return original.substr(original.find_last_of('/') + 1);
        }
    }
    return "DATA";
}

// libarchive gives a zip's UTF-8 names in the locale's character set, and in
// the "C" locale the program runs in it can give none of those beyond ASCII
// (ゲーム.bas had no name at all). Around its calls the thread's character
// type is UTF-8: UTF-8 names come through as they are, and names in no
// declared encoding (Shift-JIS from the MSX's own tools) as their bytes.
class Utf8Names {
  public:
    Utf8Names() {
        static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
        if (utf8 != locale_t{}) previous_ = ::uselocale(utf8);
    }
    ~Utf8Names() {
        if (previous_ != locale_t{}) ::uselocale(previous_);
    }
    Utf8Names(const Utf8Names&) = delete;
    Utf8Names& operator=(const Utf8Names&) = delete;

  private:
    locale_t previous_{};
};

}  // namespace

ArchiveImage::ArchiveImage(ImageFormat format, std::string_view name, std::string_view bytes,
                           UnpackBudget& budget) {
    if (format == ImageFormat::Gzip &&
        (bytes.size() < 2 || bytes[0] != '\x1F' || bytes[1] != '\x8B')) {
        error_ = "not a gzip file (it does not start with 1F 8B)";
        return;
    }
    std::string why;
    const ArchiveLibrary* const library = ArchiveLibrary::Get(&why);
    if (library == nullptr) {
        error_ = "the archive cannot be read: " + why;
        return;
    }
    const ArchiveLibrary& lib = *library;
    const Utf8Names utf8;
    const std::unique_ptr<archive, int (*)(archive*)> owner(lib.read_new(), lib.read_free);
    archive* a = owner.get();
    if (a == nullptr) {
        error_ = "the archive reader cannot start";
        return;
    }
    if (format == ImageFormat::Zip) {
        lib.support_format_zip(a);
    } else {
        lib.support_filter_gzip(a);
        lib.support_format_raw(a);
    }
    if (lib.open_memory(a, bytes.data(), bytes.size()) != ARCHIVE_OK) {
        error_ = "the archive cannot be read: " + ErrorText(lib, a);
        return;
    }
    // Bytes the gzip filter does not take would pass through unchanged.
    if (format == ImageFormat::Gzip && lib.filter_code(a, 0) != ARCHIVE_FILTER_GZIP) {
        error_ = "not a gzip file (its header is not valid)";
        return;
    }
    std::string buffer(ChunkBytes, '\0');
    for (;;) {
        archive_entry* entry = nullptr;
        const int next = lib.next_header(a, &entry);
        if (next == ARCHIVE_EOF) break;
        if (next < ARCHIVE_WARN) {
            const std::string what = "the archive cannot be read: " + ErrorText(lib, a);
            if (members_.empty())
                error_ = what;
            else
                TellUnread(what + " (after " + members_.back().name + ")");
            break;
        }
        if (lib.entry_filetype(entry) != AE_IFREG) continue;  // directories, links
        if (Full()) break;
        ImageMember member;
        if (format == ImageFormat::Gzip) {
            member.name = GzipMemberName(name, bytes);
        } else {
            const char* path = lib.entry_pathname(entry);
            member.name = path != nullptr ? path : "";
            // "DIR/." and "DIR/.." name a directory, never a file: given a
            // file's name of their own, they would only be hidden ones.
            const std::string_view leaf =
                std::string_view(member.name).substr(member.name.rfind('/') + 1);
            if (leaf == "." || leaf == "..") {
                TellUnread(TypableName(member.name, true) +
                           ": not read: the name of a directory, not of a file");
                continue;
            }
        }
        std::string content;
        bool stop = false;
        for (;;) {
            const la_ssize_t got = lib.read_data(a, buffer.data(), buffer.size());
            if (got == 0) break;
            if (got < 0) {
                member.problem = "it cannot be unpacked: " + ErrorText(lib, a);
                stop = got == ARCHIVE_FATAL;
                break;
            }
            const auto n = static_cast<std::uint64_t>(got);
            if (content.size() + n > MaxEntryBytes) {
                member.problem = "it unpacks to more than " + Megabytes(MaxEntryBytes) +
                                 ", more than any disk image";
                break;
            }
            if (n > budget.left) {
                member.problem =
                    "the archive unpacks to more than " + Megabytes(MaxUnpackedBytes) + " in all";
                stop = true;
                break;
            }
            budget.left -= n;
            content.append(buffer.data(), n);
        }
        if (member.problem.empty()) {
            member.size = static_cast<std::int64_t>(content.size());
            switch (ImageFormatOf(member.name, content)) {
                case ImageFormat::Disk: member.kind = MemberKind::Disk; break;
                case ImageFormat::Cassette: member.kind = MemberKind::Cassette; break;
                case ImageFormat::Zip:
                case ImageFormat::Gzip: member.kind = MemberKind::Archive; break;
                case ImageFormat::None: member.kind = KindOfContent(content); break;
            }
        } else {
            member.kind = MemberKind::Damaged;
            member.opens = false;
            member.size = static_cast<std::int64_t>(content.size());
            budget.left += content.size();
            content.clear();
        }
        AddStored(std::move(member), std::move(content), true);
        if (stop) {
            TellUnread("the archive is not read past " + members_.back().name + ": " +
                       members_.back().problem);
            break;
        }
    }
}

}  // namespace quillon::images
