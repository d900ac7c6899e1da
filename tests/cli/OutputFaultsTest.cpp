// quillon-list writing where writing goes wrong: -o on links, devices, FIFOs,
// read-only and private files, planted temporary names; standard output that
// is full, closed or a pipe whose reader left; a line count beyond 32 bits.
// Each row runs the real executable from a bash script in a directory of its
// own.
//
// Rows marked Unprivileged run as nobody when the suite runs as root, so that
// the system's permission checks apply and a fault cannot touch /dev. Rows
// marked Root need mknod, mount or chown and run in a private mount
// namespace when they mount, so that nothing outside their directory changes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ReadFile.h"

namespace quillon {
namespace {

using test::ReadFile;

namespace fs = std::filesystem;

enum class As { Invoker, Unprivileged, Root };
enum class Match { Exact, Prefix };

struct FaultCase {
    const char* name;
    As as;
    bool privateMounts;   // run in a mount namespace of its own (Root rows only)
    const char* setup;    // bash, in the row's directory, which holds a.ASC
    const char* command;  // bash; $Q is quillon-list; its status is the row's status
    int status;
    const char* err;  // the command's stderr
    Match match;
    const char* check;  // bash that must succeed afterwards
    // Reads gigabytes: skipped under the sanitizers, which make it minutes,
    // and where the memory for the listing is not there.
    bool large = false;
};

constexpr uid_t Nobody = 65534;

// Functions and names the rows share. a.ASC lists as one line; big.ASC as
// 100,000 lines (900,000 bytes), more than any pipe or stdio buffer holds.
constexpr const char* Preamble = R"(
set -u
listing() { printf '10 END\r\n'; }
is_listing() { listing | cmp -s - "$1"; }
files() { ls -A | tr '\n' ' '; }
long250=$(head -c 250 /dev/zero | tr '\0' N)
long255=$(head -c 255 /dev/zero | tr '\0' N)
printf '10 END\n' > a.ASC
)";

const FaultCase Cases[] = {
    // -o replaced whatever it was given by a regular file.
    {"CharacterDeviceIsWrittenInPlace", As::Root, true,
     "mkdir dev && mount -t tmpfs none dev && mknod dev/full c 1 7", R"("$Q" -o dev/full a.ASC)", 1,
     "quillon-list: dev/full: No space left on device\n", Match::Exact,
     "test -c dev/full && [ \"$(ls -A dev)\" = full ]"},
    {"NullDeviceTakesTheListing", As::Root, true,
     "mkdir dev && mount -t tmpfs none dev && mknod dev/null c 1 3", R"("$Q" -o dev/null a.ASC)", 0,
     "", Match::Exact, "test -c dev/null && [ \"$(ls -A dev)\" = null ]"},
    {"SystemDevFull", As::Unprivileged, false, "", R"("$Q" -o /dev/full a.ASC)", 1,
     "quillon-list: /dev/full: No space left on device\n", Match::Exact, "test -c /dev/full"},
    {"DevStdoutIntoAPipe", As::Unprivileged, false, "",
     R"(set -o pipefail; "$Q" -o /dev/stdout a.ASC | cat >got)", 0, "", Match::Exact,
     "is_listing got && test -L /dev/stdout"},
    {"DescriptorLinkIntoAPipe", As::Invoker, false, "ln -s /proc/self/fd/1 out",
     R"(set -o pipefail; "$Q" -o out a.ASC | cat >got)", 0, "", Match::Exact,
     "is_listing got && test -L out"},
    {"DescriptorLinkToAFileAddsToIt", As::Invoker, false,
     "printf 'kept\\n' >log && ln -s /proc/self/fd/1 out", R"("$Q" -o out a.ASC >>log)", 0, "",
     Match::Exact, "{ printf 'kept\\n'; listing; } | cmp -s - log && test -L out"},
    {"SymlinkTargetIsWritten", As::Invoker, false,
     "printf old >real.txt && ln -s real.txt link.ASC", R"("$Q" -o link.ASC a.ASC)", 0, "",
     Match::Exact, "test -L link.ASC && is_listing real.txt"},
    {"DanglingSymlinkCreatesItsTarget", As::Invoker, false,
     "mkdir sub && ln -s sub/new.txt link.ASC", R"("$Q" -o link.ASC a.ASC)", 0, "", Match::Exact,
     "test -L link.ASC && is_listing sub/new.txt && [ \"$(ls -A sub)\" = new.txt ]"},
    {"ChainOfRelativeLinks", As::Invoker, false,
     "mkdir sub && printf old >sub/real.txt && ln -s real.txt sub/link && ln -s sub/link top",
     R"("$Q" -o top a.ASC)", 0, "", Match::Exact,
     "test -L top && test -L sub/link && is_listing sub/real.txt"},
    {"FifoIsWrittenInPlace", As::Invoker, false, "mkfifo f",
     R"(timeout 10 cat f >got & timeout 10 "$Q" -o f a.ASC; s=$?; wait; exit $s)", 0, "",
     Match::Exact, "test -p f && is_listing got"},

    // Standard output: a failed write was success once the listing filled a buffer.
    {"FullStdoutSmallListing", As::Invoker, false, "", R"("$Q" a.ASC >/dev/full)", 1,
     "quillon-list: write error: No space left on device\n", Match::Exact, "true"},
    {"FullStdout4095Bytes", As::Invoker, false,
     "{ head -c 4094 /dev/zero | tr '\\0' A; echo; } >w.ASC", R"("$Q" w.ASC >/dev/full)", 1,
     "quillon-list: write error: No space left on device\n", Match::Exact,
     "[ \"$(\"$Q\" w.ASC | wc -c)\" = 4095 ]"},
    {"FullStdoutBigListing", As::Invoker, false, "yes '10 PRINT' | head -n 100000 >big.ASC",
     R"("$Q" big.ASC >/dev/full)", 1, "quillon-list: write error: No space left on device\n",
     Match::Exact, "true"},
    {"ClosedStdout", As::Invoker, false, "", R"("$Q" a.ASC >&-)", 1,
     "quillon-list: write error: Bad file descriptor\n", Match::Exact, "true"},
    {"ClosedStdoutWithOutputFile", As::Invoker, false, "", R"("$Q" --xref -o OUT a.ASC >&-)", 1,
     "quillon-list: write error: Bad file descriptor\n", Match::Exact, "is_listing OUT"},
    {"ClosedPipeWithSigpipeIgnored", As::Invoker, false, "yes '10 PRINT' | head -n 100000 >big.ASC",
     R"(trap '' PIPE; set -o pipefail; "$Q" big.ASC | head -c 1 >/dev/null)", 1,
     "quillon-list: write error: Broken pipe\n", Match::Exact, "true"},
    // SIGPIPE at its default still ends the process, as for any filter.
    {"ClosedPipeWithSigpipeAtItsDefault", As::Invoker, false,
     "yes '10 PRINT' | head -n 100000 >big.ASC",
     R"(set -o pipefail; "$Q" big.ASC | head -c 1 >/dev/null)", 128 + SIGPIPE, "", Match::Exact,
     "true"},
    {"HelpToFullStdout", As::Invoker, false, "", R"("$Q" --help >/dev/full)", 1,
     "quillon-list: write error: No space left on device\n", Match::Exact, "true"},
    {"StatsToFullStdout", As::Invoker, false, "", R"("$Q" --stats a.ASC >/dev/full)", 1,
     "quillon-list: write error: No space left on device\n", Match::Exact, "true"},

    // The temporary file: a fixed name, opened through links, too long.
    {"LinkPlantedAtTheOldTemporaryName", As::Invoker, false,
     "printf precious >victim && ln -s victim OUT.quillon-tmp", R"("$Q" -o OUT a.ASC)", 0, "",
     Match::Exact,
     "[ \"$(cat victim)\" = precious ] && test -L OUT.quillon-tmp && test ! -L OUT && "
     "is_listing OUT"},
    {"OwnFileAtTheOldTemporaryName", As::Invoker, false, "printf mine >OUT.quillon-tmp",
     R"("$Q" -o OUT a.ASC)", 0, "", Match::Exact,
     "[ \"$(cat OUT.quillon-tmp)\" = mine ] && is_listing OUT"},
    {"NameOf250Bytes", As::Invoker, false, "", R"("$Q" -o "$long250" a.ASC)", 0, "", Match::Exact,
     "is_listing \"$long250\" && [ \"$(files)\" = \"$long250 a.ASC \" ]"},
    {"NameOf255BytesReplaced", As::Invoker, false, "printf old >\"$long255\"",
     R"("$Q" -o "$long255" a.ASC)", 0, "", Match::Exact,
     "is_listing \"$long255\" && [ \"$(files)\" = \"$long255 a.ASC \" ]"},
    {"NoTemporaryLeftWhenTheFileGrowsTooLarge", As::Invoker, false,
     "printf old >OUT && yes '10 PRINT' | head -n 100000 >big.ASC",
     R"(trap '' XFSZ; ulimit -f 64; "$Q" -o OUT big.ASC)", 1, "quillon-list: OUT: File too large\n",
     Match::Exact, "[ \"$(cat OUT)\" = old ] && [ \"$(files)\" = 'OUT a.ASC big.ASC ' ]"},
    // ulimit -f without a trap: SIGXFSZ ended the process without a word, and
    // left the temporary or, for --extract, an empty file under the name.
    {"FileTooLargeIsReportedWithoutATrap", As::Invoker, false,
     "printf old >OUT && yes '10 PRINT' | head -n 100000 >big.ASC",
     R"(ulimit -f 64; "$Q" -o OUT big.ASC)", 1, "quillon-list: OUT: File too large\n", Match::Exact,
     "[ \"$(cat OUT)\" = old ] && [ \"$(files)\" = 'OUT a.ASC big.ASC ' ]"},
    {"ExtractTooLargeLeavesNoEmptyFile", As::Invoker, false,
     "yes '10 PRINT' | head -n 100000 | gzip >BIG.ASC.gz && mkdir out",
     R"(ulimit -f 64; "$Q" --extract out BIG.ASC.gz)", 1,
     "quillon-list: out/BIG.ASC: File too large\n", Match::Exact, "[ -z \"$(ls -A out)\" ]"},
    // --extract made its file read-only under this umask, then refused it.
    {"ExtractUnderAUmaskWithoutWriteBits", As::Unprivileged, false, "gzip -k a.ASC",
     R"(umask 0222; "$Q" --extract out a.ASC.gz >got)", 0, "", Match::Exact,
     "is_listing out/a.ASC && [ \"$(stat -c %a out/a.ASC)\" = 444 ] && "
     "printf 'a.ASC.gz::a.ASC\\tout/a.ASC\\n' | cmp - got"},
    {"NoTemporaryLeftOnAFullFileSystem", As::Root, true,
     "mkdir fs && mount -t tmpfs -o size=64k none fs && printf old >fs/OUT && "
     "yes '10 PRINT' | head -n 100000 >big.ASC",
     R"("$Q" -o fs/OUT big.ASC)", 1, "quillon-list: fs/OUT: No space left on device\n",
     Match::Exact, "[ \"$(cat fs/OUT)\" = old ] && [ \"$(ls -A fs)\" = OUT ]"},
    {"NoTemporaryLeftWhenTheTargetIsADirectory", As::Invoker, false, "mkdir OUT",
     R"("$Q" -o OUT a.ASC)", 1, "quillon-list: OUT: Is a directory\n", Match::Exact,
     "[ \"$(files)\" = 'OUT a.ASC ' ] && [ -z \"$(ls -A OUT)\" ]"},

    // Replacing an existing file kept nothing of what it was.
    {"PrivateFileStaysPrivate", As::Invoker, false, "printf old >OUT && chmod 600 OUT",
     R"("$Q" -o OUT a.ASC)", 0, "", Match::Exact,
     "[ \"$(stat -c %a OUT)\" = 600 ] && is_listing OUT"},
    {"ReadOnlyFileIsRefused", As::Unprivileged, false, "printf old >OUT && chmod 444 OUT",
     R"("$Q" -o OUT a.ASC)", 1, "quillon-list: OUT: Permission denied\n", Match::Exact,
     "[ \"$(cat OUT)\" = old ] && [ \"$(stat -c %a OUT)\" = 444 ] && [ \"$(files)\" = 'OUT "
     "a.ASC ' ]"},
    {"ReadOnlyFileIsRefusedToRoot", As::Root, false, "printf old >OUT && chmod 444 OUT",
     R"("$Q" -o OUT a.ASC)", 1, "quillon-list: OUT: Permission denied\n", Match::Exact,
     "[ \"$(cat OUT)\" = old ] && [ \"$(files)\" = 'OUT a.ASC ' ]"},
    {"OwnerAndGroupKeptByRoot", As::Root, false,
     "printf old >OUT && chown 65534:65534 OUT && chmod 640 OUT", R"("$Q" -o OUT a.ASC)", 0, "",
     Match::Exact, "[ \"$(stat -c '%u:%g %a' OUT)\" = '65534:65534 640' ] && is_listing OUT"},
    // Hard links are not kept, as with the viewer's Save: the other name
    // keeps the old content and OUT is a file of its own.
    {"HardLinkKeepsTheOldContent", As::Invoker, false, "printf old >OUT && ln OUT other",
     R"("$Q" -o OUT a.ASC)", 0, "", Match::Exact,
     "is_listing OUT && [ \"$(cat other)\" = old ] && [ \"$(stat -c %h OUT)\" = 1 ]"},
    {"NewFileTakesTheUmask", As::Invoker, false, "", R"(umask 027; "$Q" -o NEW a.ASC)", 0, "",
     Match::Exact, "[ \"$(stat -c %a NEW)\" = 640 ] && is_listing NEW"},

    // An empty name, as from an unset variable, was taken as no -o at all.
    // The line counter was 32 bits: an ASCII file of 2,306,867,200 bytes 0,
    // which is as many empty lines, gave lines=-1988100096.
    {"LineCountBeyond32Bits", As::Invoker, false, "truncate -s 2200M zeros.ASC",
     R"("$Q" --stats zeros.ASC >out)", 0, "", Match::Exact,
     "printf 'bytes=2306867200\\nlines=2306867200\\n' | cmp - out", true},

    // The output over its own input: the program, or the image that holds it,
    // became the listing, with status 0.
    {"OutputIsTheInput", As::Invoker, false, "cp a.ASC b.ASC", R"("$Q" -o a.ASC a.ASC)", 1,
     "quillon-list: a.ASC: the output file is the input a.ASC: nothing written\n", Match::Exact,
     "cmp -s a.ASC b.ASC"},
    {"OutputIsTheInputThroughALink", As::Invoker, false, "cp a.ASC b.ASC && ln -s a.ASC link",
     R"("$Q" -o link a.ASC)", 1,
     "quillon-list: link: the output file is the input a.ASC: nothing written\n", Match::Exact,
     "cmp -s a.ASC b.ASC && test -L link"},
    {"OutputIsTheInputUnderAnotherName", As::Invoker, false,
     "cp a.ASC b.ASC && ln -s a.ASC link && ln a.ASC hard",
     R"("$Q" -o link hard; s1=$?; "$Q" -o hard link; exit $((s1 + $?)))", 2,
     "quillon-list: link: the output file is the input hard: nothing written\n"
     "quillon-list: hard: the output file is the input link: nothing written\n",
     Match::Exact, "cmp -s a.ASC b.ASC && test -L link"},
    {"OutputIsTheImageOfTheInput", As::Invoker, false, "gzip -k a.ASC && cp a.ASC.gz keep.gz",
     R"("$Q" -o a.ASC.gz a.ASC.gz::a.ASC)", 1,
     "quillon-list: a.ASC.gz: the output file is the input a.ASC.gz::a.ASC: nothing written\n",
     Match::Exact, "cmp -s a.ASC.gz keep.gz"},
    {"EmptyOutputName", As::Invoker, false, "", R"("$Q" -o '' a.ASC >out)", 2,
     "quillon-list: -o '': an empty name names nothing\nTry 'quillon-list --help'.\n", Match::Exact,
     "[ ! -s out ] && [ \"$(files)\" = 'a.ASC out ' ]"},
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A private directory for the rows, that nobody may enter, holding a copy of
// the executable that nobody may run wherever the build tree is.
const fs::path& Scratch() {
    static const fs::path dir = [] {
        std::string pattern = ::testing::TempDir() + "quillon-faults-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) return fs::path();
        fs::path made = pattern;
        fs::permissions(made,
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::create_directory(made / "bin");
        fs::copy_file(QUILLON_LIST_EXE, made / "bin" / "quillon-list");
        return made;
    }();
    return dir;
}

// The rows' directories go at the end; their mounts went with their namespaces.
class RemoveScratch : public testing::Environment {
  public:
    void TearDown() override {
        std::error_code ignored;
        if (!Scratch().empty()) fs::remove_all(Scratch(), ignored);
    }
};
testing::Environment* const Cleanup = testing::AddGlobalTestEnvironment(new RemoveScratch);

bool CanDropPrivileges() {
    return std::system("setpriv --reuid=65534 --regid=65534 --clear-groups true") == 0;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

// MemAvailable from /proc/meminfo, in kB; 0 when it cannot be told.
long long AvailableMemoryKb() {
    std::ifstream info("/proc/meminfo");
    for (std::string line; std::getline(info, line);)
        if (line.rfind("MemAvailable:", 0) == 0) return std::atoll(line.c_str() + 13);
    return 0;
}

class Fault : public testing::TestWithParam<FaultCase> {};

TEST_P(Fault, IsMended) {
    const FaultCase& c = GetParam();
    if (c.large && Sanitized) GTEST_SKIP() << "reads 2.3 GB: minutes under the sanitizers";
    if (c.large && AvailableMemoryKb() < 7LL * 1024 * 1024)
        GTEST_SKIP() << "needs about 5 GB of memory for a listing of 2.3 billion lines";
    const bool root = ::geteuid() == 0;
    if (c.as == As::Root && !root) GTEST_SKIP() << "needs root for mknod, mount or chown";
    if (c.as == As::Unprivileged && root && !CanDropPrivileges())
        GTEST_SKIP() << "running as root and setpriv cannot make this nobody";
    ASSERT_FALSE(Scratch().empty());

    const fs::path row = Scratch() / c.name;
    const fs::path work = row / "work";
    fs::create_directories(work);
    const std::string script = std::string("cd '") + work.string() + "' || exit 90\n" + "Q='" +
                               (Scratch() / "bin" / "quillon-list").string() + "'\n" + Preamble +
                               "( :\n" + c.setup + "\n) >../setup.log 2>&1 || exit 91\n" + "( " +
                               c.command + "\n) 2>../stderr.txt\n" + "echo $? >../status.txt\n" +
                               "( " + c.check + "\n) >../check.log 2>&1\n" +
                               "echo $? >../check.txt\n";
    WriteFile(row / "run.sh", script);

    std::string runner = "bash";
    if (c.as == As::Unprivileged && root) {
        ASSERT_EQ(::chown(row.c_str(), Nobody, Nobody), 0);
        ASSERT_EQ(::chown(work.c_str(), Nobody, Nobody), 0);
        runner = "setpriv --reuid=65534 --regid=65534 --clear-groups bash";
    }
    if (c.privateMounts) runner = "unshare -m --propagation private " + runner;
    const int raw =
        std::system((runner + " '" + (row / "run.sh").string() + "' </dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0)
        << "the row's script failed (" << raw << "), setup: " << ReadFile(row / "setup.log");

    EXPECT_EQ(std::atoi(ReadFile(row / "status.txt").c_str()), c.status);
    const std::string err = ReadFile(row / "stderr.txt");
    if (c.match == Match::Exact)
        EXPECT_EQ(err, c.err);
    else
        EXPECT_EQ(err.substr(0, std::string(c.err).size()), c.err) << err;
    EXPECT_EQ(ReadFile(row / "check.txt"), "0\n") << "after the run: " << c.check << "\n"
                                                  << ReadFile(row / "check.log");
}

INSTANTIATE_TEST_SUITE_P(Rows, Fault, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<FaultCase>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace quillon
