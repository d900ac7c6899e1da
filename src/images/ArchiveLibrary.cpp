#include "ArchiveLibrary.h"

#include <dlfcn.h>

namespace quillon::images {

namespace {

struct Loaded {
    ArchiveLibrary library;
    std::string error;  // empty when every function was found
};

template <typename Function>
bool Find(void* handle, const char* name, Function& to) {
    to = reinterpret_cast<Function>(dlsym(handle, name));
    return to != nullptr;
}

Loaded Load() {
    Loaded loaded;
    // The library's own name, not the development link: only that is there
    // where the package is installed without the -dev files.
    void* handle = dlopen(QUILLON_LIBARCHIVE_NAME, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        loaded.error = std::string("libarchive cannot be loaded (") +
                       (why != nullptr ? why : QUILLON_LIBARCHIVE_NAME) + ")";
        return loaded;
    }
    ArchiveLibrary& l = loaded.library;
    const bool all = Find(handle, "archive_read_new", l.read_new) &&
                     Find(handle, "archive_read_free", l.read_free) &&
                     Find(handle, "archive_read_support_format_zip", l.support_format_zip) &&
                     Find(handle, "archive_read_support_format_raw", l.support_format_raw) &&
                     Find(handle, "archive_read_support_filter_gzip", l.support_filter_gzip) &&
                     Find(handle, "archive_read_open_memory", l.open_memory) &&
                     Find(handle, "archive_filter_code", l.filter_code) &&
                     Find(handle, "archive_read_next_header", l.next_header) &&
                     Find(handle, "archive_read_data", l.read_data) &&
                     Find(handle, "archive_error_string", l.error_string) &&
                     Find(handle, "archive_entry_filetype", l.entry_filetype) &&
                     Find(handle, "archive_entry_pathname", l.entry_pathname);
    // The handle stays open for the process: the functions live in it.
    if (!all) loaded.error = "libarchive lacks a function that unpacking needs";
    return loaded;
}

}  // namespace

const ArchiveLibrary* ArchiveLibrary::Get(std::string* why) {
    static const Loaded loaded = Load();
    if (!loaded.error.empty()) {
        if (why != nullptr) *why = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}

}  // namespace quillon::images
