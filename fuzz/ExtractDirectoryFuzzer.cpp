// Writes members named and counted by the input into a folder of a scratch
// directory, as --extract does, with a link planted under the first name that
// points outside the folder. Nothing may be written outside the folder, nor
// through the link; every member is written once, as a file of its own with
// its bytes, or reported.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "output/ExtractDirectory.h"
#include "support/ReadFile.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// At most this many members an input: enough for names to collide many times.
constexpr std::size_t MaxWrites = 512;

struct Member {
    std::string name;
    int count;
};

// Records cut at each 0 byte: a count (1 to 8, from its first byte), then the
// member's file name, any bytes. The input's first byte chooses how the files
// are made: unnamed until complete, or named from the start.
std::vector<Member> Members(std::string_view bytes) {
    std::vector<Member> members;
    std::size_t start = 1;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\0', start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view record = bytes.substr(start, end - start);
        if (!record.empty())
            members.push_back(
                {std::string(record.substr(1)), 1 + (static_cast<std::uint8_t>(record[0]) & 7)});
        start = end + 1;
    }
    return members;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const quillon::test::ScratchDir scratch("quillon-fuzz-extract");
    FUZZ_CHECK(!scratch.Path().empty(), "a scratch directory can be made");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fs::path place = scratch.Path() / "case";
    std::error_code ignored;
    fs::remove_all(place, ignored);
    fs::create_directory(place);
    const fs::path victim = place / "victim";
    std::ofstream(victim) << "outside";

    quillon::ExtractDirectory dir;
    const std::string out = (place / "out").string();
    FUZZ_CHECK(dir.Open(out), "the folder opens");
    dir.testHooks.namedFromTheStart = !bytes.empty() && (bytes[0] & 1) != 0;
    bool planted = false;
    std::set<std::string> written;
    std::size_t writes = 0, reported = 0;
    for (const Member& member : Members(bytes)) {
        for (int n = 0; n < member.count && writes < MaxWrites; ++n, ++writes) {
            const std::string content = member.name + "#" + std::to_string(writes);
            const quillon::ExtractDirectory::Written got = dir.Write(member.name, content);
            if (!planted) {
                // The name the first member wanted is a link to outside now.
                planted = true;
                if (!got.path.empty()) written.erase(got.path);
                ::unlink(got.wanted.c_str());
                FUZZ_CHECK(
                    ::symlink(victim.c_str(), got.wanted.c_str()) == 0 || got.wanted.size() > 4096,
                    "a link can be planted under the wanted name");
                continue;
            }
            FUZZ_CHECK(got.path.empty() != got.error.empty(), "written, or reported");
            FUZZ_CHECK(got.wanted.rfind(out + "/", 0) == 0, "the wanted name is in the folder");
            if (got.path.empty()) {
                ++reported;
                continue;
            }
            const std::string name = got.path.substr(out.size() + 1);
            FUZZ_CHECK(got.path.rfind(out + "/", 0) == 0 && !name.empty() &&
                           name.find('/') == std::string::npos,
                       "the file is in the folder itself");
            FUZZ_CHECK(name.front() != '.', "no hidden file");
            for (const char c : name)
                FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F,
                           "no control character in a name");
            FUZZ_CHECK(written.insert(got.path).second, "each member under a name of its own");
            struct stat info {};
            FUZZ_CHECK(::lstat(got.path.c_str(), &info) == 0 && S_ISREG(info.st_mode),
                       "a regular file, not a link");
            FUZZ_CHECK(quillon::test::ReadFile(got.path) == content, "with the member's bytes");
        }
    }
    FUZZ_CHECK(quillon::test::ReadFile(victim) == "outside", "nothing written through the link");
    std::size_t inPlace = 0, files = 0;
    for (const auto& entry : fs::directory_iterator(place)) {
        ++inPlace;
        FUZZ_CHECK(entry.path() == victim || entry.path() == fs::path(out),
                   "nothing written beside the folder");
    }
    FUZZ_CHECK(inPlace == 2, "the folder and the file outside it, nothing else");
    for (const auto& entry : fs::directory_iterator(out)) {
        (void)entry;
        ++files;
    }
    FUZZ_CHECK(files == written.size() + (planted ? 1 : 0),
               "the folder holds the files written and the planted link, nothing else");
    FUZZ_CHECK(written.size() + reported + (planted ? 1 : 0) == writes,
               "every member written once or reported");
    return 0;
}
