#pragma once

// Files and images made at test time: a folder per test process, disk images
// from mtools, and .zip and .gz wrappers written with libarchive.

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/ReadFile.h"

namespace quillon::test {

// ctest runs each test in a process of its own: each gets a folder.
inline std::string ImageDir() {
    static const std::string dir = [] {
        std::string path =
            ::testing::TempDir() + "quillon-images-" + std::to_string(::getpid()) + "/";
        ::mkdir(path.c_str(), 0755);
        return path;
    }();
    return dir;
}

inline std::string WriteBytes(const std::string& name, const std::string& bytes) {
    const std::string path = ImageDir() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Runs an mtools command line in the folder; the test fails when it fails.
inline void Mtools(const std::string& command) {
    const std::string line = "cd '" + ImageDir() + "' && " + command + " >/dev/null 2>mtools.err";
    ASSERT_EQ(std::system(line.c_str()), 0)
        << command << ": " << ReadFile(ImageDir() + "mtools.err")
        << " (mtools comes with scripts/install-deps.sh)";
}

// What a command line prints on standard output, run in the folder, and its
// exit status.
struct CommandOutput {
    int status = -1;
    std::string text;
};
inline CommandOutput RunInImageDir(const std::string& command) {
    const std::string out = ImageDir() + "command.out";
    const std::string line = "cd '" + ImageDir() + "' && " + command + " >'" + out + "' 2>&1";
    CommandOutput result;
    const int status = std::system(line.c_str());
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.text = ReadFile(out);
    return result;
}

// Whether dosfstools' checker, run without repairing, finds nothing wrong
// with the disk image at path: it says so by its status, and prints its
// version and a summary line only.
inline ::testing::AssertionResult FsckFindsNothing(const std::string& path) {
    const CommandOutput fsck = RunInImageDir("fsck.fat -n '" + path + "'");
    if (fsck.status == 127)
        return ::testing::AssertionFailure()
               << "fsck.fat is missing (dosfstools comes with scripts/install-deps.sh)";
    const auto lines = std::count(fsck.text.begin(), fsck.text.end(), '\n');
    if (fsck.status == 0 && lines == 2) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "fsck.fat -n " << path << " (status " << fsck.status << "):\n"
           << fsck.text;
}

// A disk image that mformat makes (-f 720 or -f 360), returned as bytes
// after the commands, each given "-i IMAGE" after its name.
struct DiskCommand {
    std::string tool;  // mcopy, mmd, mdel, mlabel
    std::string args;
};
inline std::string MakeDisk(const std::string& image, int kilobytes,
                            const std::vector<DiskCommand>& commands) {
    std::remove((ImageDir() + image).c_str());
    Mtools("mformat -C -f " + std::to_string(kilobytes) + " -i " + image + " ::");
    for (const DiskCommand& c : commands) Mtools(c.tool + " -i " + image + " " + c.args);
    return ReadFile(ImageDir() + image);
}

inline la_ssize_t AppendToString(archive*, void* target, const void* data, size_t size) {
    static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
    return static_cast<la_ssize_t>(size);
}

// A .zip of the given files, or with gzip a .gz of the one file.
inline std::string Pack(bool gzip, const std::vector<std::pair<std::string, std::string>>& files) {
    std::string out;
    archive* a = archive_write_new();
    if (gzip) {
        archive_write_add_filter_gzip(a);
        archive_write_set_format_raw(a);
    } else {
        archive_write_set_format_zip(a);
    }
    archive_write_set_bytes_in_last_block(a, 1);
    EXPECT_EQ(archive_write_open(a, &out, nullptr, AppendToString, nullptr), ARCHIVE_OK);
    for (const auto& [name, bytes] : files) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, name.c_str());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
        EXPECT_EQ(archive_write_header(a, entry), ARCHIVE_OK) << archive_error_string(a);
        EXPECT_EQ(archive_write_data(a, bytes.data(), bytes.size()),
                  static_cast<la_ssize_t>(bytes.size()));
        archive_entry_free(entry);
    }
    archive_write_close(a);
    archive_write_free(a);
    return out;
}
inline std::string Zip(const std::vector<std::pair<std::string, std::string>>& files) {
    return Pack(false, files);
}
inline std::string Gzip(const std::string& name, const std::string& bytes) {
    return Pack(true, {{name, bytes}});
}

}  // namespace quillon::test
