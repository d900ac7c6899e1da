#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <string>

namespace quillon::images {

// The part of libarchive that unpacks .zip and .gz images, opened on first
// use rather than linked: libarchive brings a dozen libraries with it
// (libxml2, ICU, the compressors, a shared libstdc++), whose loading every run
// of quillon-list would pay though few of them ever see an archive.
struct ArchiveLibrary {
    decltype(&archive_read_new) read_new = nullptr;
    decltype(&archive_read_free) read_free = nullptr;
    decltype(&archive_read_support_format_zip) support_format_zip = nullptr;
    decltype(&archive_read_support_format_raw) support_format_raw = nullptr;
    decltype(&archive_read_support_filter_gzip) support_filter_gzip = nullptr;
    decltype(&archive_read_open_memory) open_memory = nullptr;
    decltype(&archive_filter_code) filter_code = nullptr;
    decltype(&archive_read_next_header) next_header = nullptr;
    decltype(&archive_read_data) read_data = nullptr;
    decltype(&archive_error_string) error_string = nullptr;
    decltype(&archive_entry_filetype) entry_filetype = nullptr;
    decltype(&archive_entry_pathname) entry_pathname = nullptr;

    // The library, opened once for the whole process; nullptr when it cannot
    // be, with why in *why.
    static const ArchiveLibrary* Get(std::string* why);
};

}  // namespace quillon::images
