// Bad input, one case a row: each file is loaded under a program name (.BAS)
// and a listing name (.ASC), and must give its expected outcome with every
// byte accounted for; the same state must then load a good program.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "load/ProgramLoader.h"
#include "support/BadInputCases.h"
#include "support/FiveLineProgram.h"
#include "support/LoadSession.h"
#include "support/ProgramBytes.h"
#include "support/RandomBytes.h"
#include "support/RandomProgram.h"
#include "support/TextLines.h"
#include "support/Unprivileged.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The length of each line of the five-line program (link, number, body and end
// byte) and its listing line.
constexpr std::size_t FiveLineLengths[] = {16, 24, 19, 34, 7};
const std::vector<std::string> FiveLines = [] {
    std::vector<std::string> lines;
    for (const std::string& line : test::CutTextLines(test::FiveLineProgramListing))
        lines.push_back(line + "\n");
    return lines;
}();
// Offset of the function prefix 0xFF of LEFT$ in line 40.
constexpr std::size_t LeftPrefixOffset = 1 + 16 + 24 + 19 + 21;

std::string Message(LoadStatus status) {
    return std::string(LoadErrorMessage(status)) + "\n";
}

// Loads the file as the window and the lister do: by its content, else its name.
LoadResult Load(test::Session& s, const std::string& path) {
    return s.ByKind(path);
}

class BadInput : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = test::MakeSharedTempDir("quillon-bad-input");
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
    }

    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    // After a bad file the same state loads the five-line program as if nothing
    // had happened before.
    void ExpectStillUsable(test::Session& s) {
        const LoadResult result = Load(s, Write("next.bas", test::FiveLineProgramBytes));
        ASSERT_EQ(result.status, LoadStatus::Ok);
        EXPECT_EQ(result.reason, "") << "no failure is left over from the bad file";
        std::string listing;
        for (const std::string& line : FiveLines) listing += line;
        EXPECT_EQ(s.state.ListingText, listing);
        EXPECT_EQ(s.Refs(0x91), "10,30,40,50");
        EXPECT_EQ(result.rowc, 5);
    }

    fs::path dir_;
};

// Each bad input of the shared table, from a file under a program name and
// a listing name.
TEST_F(BadInput, FilesOfBadBytesUnderBothNames) {
    for (const test::BadInputCase& row : test::BadInputCases()) {
        SCOPED_TRACE(row.name);
        const std::string bytes = row.bytes();
        if (row.asProgram) {
            ASSERT_EQ(bytes.empty() || bytes[0] != '\xFF',
                      row.asProgram->status == LoadStatus::NotMsxBasic);
        }
        for (const char* suffix : {".BAS", ".ASC"}) {
            SCOPED_TRACE(suffix);
            const std::string path = Write("input"s + suffix, bytes);
            test::Session s;
            s.state.ListingText = "before\n";
            const LoadResult result = Load(s, path);
            const LoadStatus status = result.status;
            // 0xFF first is a program under both names, a listing's digit
            // first a listing under both; the rest goes by the name.
            const bool program = (!bytes.empty() && bytes[0] == '\xFF') ||
                                 (suffix == ".BAS"s && !row.startsAsListing);
            test::ExpectedLoad expected;
            if (!program) {
                expected = test::AsListing(bytes);
            } else if (row.asProgram) {
                expected = *row.asProgram;
            } else {
                // Reading the file must give what the same bytes give in memory.
                test::Session memory;
                expected.status = memory.Tokenized(bytes).status;
                expected.listing = memory.Shown();
                expected.lines = memory.state.CurrentFile.rowc;
            }
            ASSERT_EQ(status, expected.status);
            ASSERT_TRUE(s.Shown() == expected.listing)
                << "listing of " << s.Shown().size() << " bytes, expected "
                << expected.listing.size();
            EXPECT_EQ(s.state.CurrentFile.rowc, expected.lines);
            EXPECT_EQ(s.state.CurrentFile.size, static_cast<std::int64_t>(bytes.size()));
            EXPECT_TRUE(s.state.Builder.PendingLine.empty());
            if (status == LoadStatus::Ok) {
                EXPECT_TRUE(s.area.text.empty());
                EXPECT_TRUE(result.listing == s.state.ListingText);
                EXPECT_EQ(result.size, static_cast<std::int64_t>(bytes.size()));
                EXPECT_EQ(result.rowc, expected.lines);
                if (!program && row.listingKeywords) {
                    EXPECT_EQ(s.state.Keywords.FillTokenList(), *row.listingKeywords);
                }
            } else {
                EXPECT_EQ(s.state.ListingText, "before\n");
                EXPECT_TRUE(s.state.Keywords.FillTokenList().empty());
            }
            ExpectStillUsable(s);
        }
    }
}

TEST_F(BadInput, LongLineAndCrOnlyEndsKeepTheirKeywords) {
    std::string line = "10 ";
    while (line.size() < 20'000'000) line += "PRINT A$;\"\xB1\":";
    test::Session s;
    ASSERT_EQ(Load(s, Write("long.asc", line)).status, LoadStatus::Ok);
    EXPECT_EQ(s.state.CurrentFile.rowc, 1);
    EXPECT_EQ(s.Refs(0x91), "10");

    // CR alone ends no line: the three statements are one line numbered 10.
    ASSERT_EQ(Load(s, Write("cr.asc", "10 PRINT\r20 GOTO 10\r30 END\r")).status, LoadStatus::Ok);
    EXPECT_EQ(s.state.ListingText, "10 PRINT20 GOTO 1030 END\n");
    EXPECT_EQ(s.Refs(0x91), "10");
    EXPECT_EQ(s.Refs(0x89), "10");
    EXPECT_EQ(s.Refs(0x81), "10");
}

// The loaders take their bytes a block at a time from a file and all at once
// from memory; a program of many blocks must read the same both ways, in
// either rendering, whatever stands across a block's end.
TEST_F(BadInput, ProgramOfManyBlocksReadsFromItsFileAsFromMemory) {
    test::RandomProgram generator(99);
    const std::string program = generator.Generate(20'000);
    ASSERT_GT(program.size(), 4u * 64 * 1024);
    const std::string path = Write("large.bas", program);
    for (const Rendering rendering : {Rendering::Viewer, Rendering::Msx}) {
        test::Session file;
        ASSERT_EQ(file.TokenizedFile(path, rendering).status, LoadStatus::Ok);
        test::Session memory;
        ASSERT_EQ(memory.Tokenized(program, rendering).status, LoadStatus::Ok);
        EXPECT_EQ(file.state.CurrentFile.rowc, 20'000);
        EXPECT_TRUE(file.state.ListingText == memory.state.ListingText);
        for (int tokenId = 0; tokenId < 256; ++tokenId)
            ASSERT_EQ(file.Refs(tokenId), memory.Refs(tokenId)) << tokenId;
    }
    const std::string listing = test::AsciiListingOf(program.substr(1));
    test::Session ascii;
    ASSERT_EQ(Load(ascii, Write("large.asc", program.substr(1))).status, LoadStatus::Ok);
    EXPECT_TRUE(ascii.state.ListingText == listing);
}

TEST_F(BadInput, ProgramCutAfterEveryByte) {
    ASSERT_EQ(test::FiveLineProgramBytes.size(), 103u);
    ASSERT_EQ(static_cast<unsigned char>(test::FiveLineProgramBytes[LeftPrefixOffset]), 0xFF);
    ASSERT_EQ(static_cast<unsigned char>(test::FiveLineProgramBytes[LeftPrefixOffset + 1]), 0x81);
    for (std::size_t cut = 0; cut <= test::FiveLineProgramBytes.size(); ++cut) {
        SCOPED_TRACE("first " + std::to_string(cut) + " bytes");
        const std::string bytes = test::FiveLineProgramBytes.substr(0, cut);
        test::Session s;
        const LoadResult result = Load(s, Write("cut.bas", bytes));
        const LoadStatus status = result.status;
        if (cut == 0) {
            EXPECT_EQ(status, LoadStatus::NotMsxBasic);
            EXPECT_EQ(s.area.text, Message(LoadStatus::NotMsxBasic));
            continue;
        }
        if (cut == LeftPrefixOffset + 1) {  // the prefix of LEFT$ without its code
            EXPECT_EQ(status, LoadStatus::Corrupted);
            EXPECT_EQ(s.area.text, Message(LoadStatus::Corrupted));
            continue;
        }
        ASSERT_EQ(status, LoadStatus::Ok);
        // Lines wholly inside the cut show as in the whole program; a line
        // cut short follows them as if zero bytes came after the cut.
        std::string whole;
        std::size_t end = 1;
        int complete = 0;
        for (const std::size_t length : FiveLineLengths) {
            if (end + length > cut) break;
            whole += FiveLines[complete++];
            end += length;
        }
        const std::string& listing = s.state.ListingText;
        ASSERT_EQ(listing.compare(0, whole.size(), whole), 0);
        test::Session padded;
        ASSERT_EQ(padded.Tokenized(bytes + std::string(16, '\0')).status, LoadStatus::Ok);
        EXPECT_EQ(listing, padded.state.ListingText);
        // Any byte of a (non-zero) link word starts one more line.
        const bool partLine = cut > end && complete < 5;
        EXPECT_EQ(s.state.CurrentFile.rowc, complete + (partLine ? 1 : 0));
        EXPECT_EQ(result.size, static_cast<std::int64_t>(cut));
    }
}

TEST_F(BadInput, FilesThatCannotBeRead) {
    test::Session s;
    const std::string directory = (dir_ / "folder.BAS").string();
    fs::create_directories(directory);
    const std::string missing = (dir_ / "gone.bas").string();
    const std::string vanished = Write("vanished.asc", "10 PRINT\n");
    fs::remove(vanished);  // chosen in the dialog, deleted before the read
    fs::create_directories(dir_ / "folder.ASC");
    const struct {
        std::string path;
        LoadStatus status;
        std::string reason;  // the system's, beside the message and not in the listing
    } cases[] = {
        {directory, LoadStatus::ReadFailed, "Is a directory"},  // opens, then fails its first read
        {(dir_ / "folder.ASC").string(), LoadStatus::ReadFailed, "Is a directory"},
        {missing, LoadStatus::OpenFailed, "No such file or directory"},
        {vanished, LoadStatus::OpenFailed, "No such file or directory"},
        {(dir_ / "gone" / "x.bas").string(), LoadStatus::OpenFailed, "No such file or directory"},
        {Write("plain.txt", "") + "/x.bas", LoadStatus::OpenFailed, "Not a directory"},
    };
    for (const auto& [path, status, reason] : cases) {
        SCOPED_TRACE(path);
        s.state.ListingText = "before\n";
        const LoadResult result = Load(s, path);
        EXPECT_EQ(result.status, status);
        EXPECT_EQ(result.reason, reason);
        EXPECT_EQ(FailureText(result), std::string(LoadErrorMessage(status)) + " (" + reason + ")");
        EXPECT_EQ(s.area.text, Message(status));
        EXPECT_EQ(s.state.ListingText, "before\n");
        EXPECT_TRUE(s.state.Keywords.FillTokenList().empty());
        ExpectStillUsable(s);
    }
}

TEST_F(BadInput, PipesAndDevicesDoNotOpen) {
    // Reading these could wait for a writer forever or never reach an end.
    const std::string fifo = (dir_ / "pipe.bas").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        test::Session s;
        const LoadResult result = Load(s, path);
        EXPECT_EQ(result.status, LoadStatus::OpenFailed);
        EXPECT_EQ(result.reason, "not a regular file");
        EXPECT_EQ(s.area.text, Message(LoadStatus::OpenFailed));
        ExpectStillUsable(s);
    }
}

// Run as an ordinary user: root reads a file whatever its permissions.
TEST_F(BadInput, FileWithoutReadPermission) {
    test::RunAsUnprivilegedUser([this] {
        for (const char* name : {"locked.bas", "locked.asc"}) {
            SCOPED_TRACE(name);
            const std::string path = Write(name, test::FiveLineProgramBytes);
            fs::permissions(path, fs::perms::none);
            ASSERT_NE(::access(path.c_str(), R_OK), 0) << "the file is unreadable to this user";
            test::Session s;
            const LoadResult result = Load(s, path);
            EXPECT_EQ(result.status, LoadStatus::OpenFailed);
            EXPECT_EQ(result.reason, "Permission denied");
            EXPECT_EQ(s.area.text, Message(LoadStatus::OpenFailed));
            ExpectStillUsable(s);
        }
    });
}

}  // namespace
}  // namespace quillon
