#include "load/ProgramLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "output/AsciiListingWriter.h"
#include "support/BadInputCases.h"
#include "support/FiveLineProgram.h"
#include "support/KindCases.h"
#include "support/LoadSession.h"
#include "support/RandomProgram.h"
#include "support/ScratchDir.h"

namespace quillon {
namespace {

// Whatever the last load left (a listing, references, a line half built, counts),
// the next load starts from nothing.
TEST(LoadProgram, EachLoadStartsFromNothing) {
    test::Session s;
    ASSERT_TRUE(s.Tokenized(test::FiveLineProgramBytes).Loaded());
    s.area.Append("stray line\n");
    const LoadResult result = s.Ascii("10 END\n");
    ASSERT_TRUE(result.Loaded());
    EXPECT_EQ(s.state.ListingText, "10 END\n");
    EXPECT_EQ(result.listing, "10 END\n");
    EXPECT_EQ(s.area.text, "") << "handed over to ListingText, not copied";
    EXPECT_EQ(s.Refs(0x91), "") << "PRINT of the program before";
    EXPECT_EQ(s.Refs(0x81), "10");
    EXPECT_EQ(result.rowc, 1);
    EXPECT_EQ(s.state.CurrentFile.rowc, 1);
    EXPECT_EQ(result.size, 7);

    // A failure clears as much, and keeps the listing of the load before.
    const LoadResult failed = s.Tokenized("10 END\n");
    EXPECT_EQ(failed.status, LoadStatus::NotMsxBasic);
    EXPECT_EQ(s.area.text, "File is not an MSX-BASIC file\n");
    EXPECT_EQ(s.Refs(0x81), "");
    EXPECT_EQ(s.state.ListingText, "10 END\n");
    EXPECT_EQ(failed.listing, "");
}

// Every failure ends alike: its message alone, no reference, nothing pending,
// the listing of the last good load kept.
TEST(LoadProgram, EveryFailureEndsAlike) {
    using namespace std::string_view_literals;
    struct Case {
        const char* name;
        ByteSource source;
        ProgramKind kind;
        LoadStatus status;
        const char* reason;  // the system's, for a file it would not give
    };
    // Reading /proc/self/mem from its start (no memory is mapped there) fails with EIO.
    const Case cases[] = {
        {"missing program", ByteSource::File(::testing::TempDir() + "gone/x.bas"),
         ProgramKind::Tokenized, LoadStatus::OpenFailed, "No such file or directory"},
        {"missing listing", ByteSource::File(::testing::TempDir() + "gone/x.asc"),
         ProgramKind::Ascii, LoadStatus::OpenFailed, "No such file or directory"},
        {"no program", ByteSource::Memory("10 PRINT\n"), ProgramKind::Tokenized,
         LoadStatus::NotMsxBasic, ""},
        {"damaged program", ByteSource::Memory("\xFF\x01\x80\x0A\x00\x91\xFF\x41"sv),
         ProgramKind::Tokenized, LoadStatus::Corrupted, ""},
        {"unreadable program", ByteSource::File("/proc/self/mem"), ProgramKind::Tokenized,
         LoadStatus::ReadFailed, "Input/output error"},
        {"unreadable listing", ByteSource::File("/proc/self/mem"), ProgramKind::Ascii,
         LoadStatus::ReadFailed, "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Session s;
        ASSERT_TRUE(s.Tokenized(test::FiveLineProgramBytes).Loaded());
        const LoadResult result = s.Load(c.source, c.kind);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.message, LoadErrorMessage(c.status));
        EXPECT_FALSE(result.message.empty());
        EXPECT_EQ(result.reason, c.reason);
        EXPECT_EQ(FailureText(result), *c.reason == '\0'
                                           ? std::string(result.message)
                                           : std::string(result.message) + " (" + c.reason + ")");
        // The listing holds the message alone: the reason is told beside it.
        EXPECT_EQ(s.area.text, std::string(result.message) + "\n");
        EXPECT_EQ(s.state.ListingText, test::FiveLineProgramListing);
        EXPECT_TRUE(s.state.Keywords.FillTokenList().empty());
        EXPECT_EQ(s.state.Builder.PendingLine, "");
    }
}

// Each bad input of the shared table, from memory, read as each kind: the
// outcome it must have, and a failure that ends as every failure does.
TEST(LoadProgram, BadInputsAsEachKind) {
    for (const test::BadInputCase& row : test::BadInputCases()) {
        SCOPED_TRACE(row.name);
        const std::string bytes = row.bytes();
        for (const ProgramKind kind : {ProgramKind::Tokenized, ProgramKind::Ascii}) {
            SCOPED_TRACE(kind == ProgramKind::Tokenized ? "as a program" : "as a listing");
            test::Session s;
            ASSERT_TRUE(s.Tokenized(test::FiveLineProgramBytes).Loaded());
            const LoadResult result = s.Load(ByteSource::Memory(bytes), kind);
            if (kind == ProgramKind::Ascii || row.asProgram) {
                const test::ExpectedLoad expected =
                    kind == ProgramKind::Ascii ? test::AsListing(bytes) : *row.asProgram;
                ASSERT_EQ(result.status, expected.status);
                ASSERT_TRUE(s.Shown() == expected.listing)
                    << "listing of " << s.Shown().size() << " bytes, expected "
                    << expected.listing.size();
                EXPECT_EQ(result.rowc, expected.lines);
            } else if (bytes.empty() || bytes[0] != '\xFF') {
                EXPECT_EQ(result.status, LoadStatus::NotMsxBasic)
                    << "no program without 0xFF first";
            } else {
                // After a good header the bytes decode, or stop at a bad one.
                ASSERT_TRUE(result.status == LoadStatus::Ok ||
                            result.status == LoadStatus::Corrupted)
                    << result.message;
            }
            EXPECT_EQ(result.size, static_cast<std::int64_t>(bytes.size()));
            EXPECT_EQ(s.state.Builder.PendingLine, "");
            if (result.Loaded()) {
                EXPECT_TRUE(s.state.ListingText == result.listing);
                if (kind == ProgramKind::Ascii && row.listingKeywords) {
                    EXPECT_EQ(s.state.Keywords.FillTokenList(), *row.listingKeywords);
                }
            } else {
                EXPECT_EQ(s.area.text, test::ShownMessage(result.status));
                EXPECT_EQ(s.state.ListingText, test::FiveLineProgramListing);
                EXPECT_TRUE(s.state.Keywords.FillTokenList().empty());
            }
        }
    }
}

// The caller learns when the file has opened, before anything is read, and
// only then.
TEST(LoadProgram, TellsWhenTheFileHasOpened) {
    test::Session s;
    std::vector<ProgramKind> opened;
    std::vector<std::string> listingWhenOpened;
    LoadOptions options;
    options.kind = ProgramKind::Ascii;
    options.opened = [&](ProgramKind kind) {
        opened.push_back(kind);
        listingWhenOpened.push_back(s.area.text);
    };
    s.area.text = "before\n";
    LoadProgram(s.state, ByteSource::File(::testing::TempDir() + "gone/x.asc"), options);
    EXPECT_TRUE(opened.empty());

    LoadProgram(s.state, ByteSource::Memory("10 END\n"), options);
    options.kind = ProgramKind::Tokenized;
    LoadProgram(s.state, ByteSource::Memory(test::FiveLineProgramBytes), options);
    EXPECT_EQ(opened, (std::vector<ProgramKind>{ProgramKind::Ascii, ProgramKind::Tokenized}));
    EXPECT_EQ(listingWhenOpened, (std::vector<std::string>{"", ""}));
}

// Leaving out the cross-reference leaves out the references and nothing
// else: the same outcome, listing, counts and size, in both kinds and both
// renderings, for programs that load and for those that do not.
TEST(LoadProgram, WithoutTheCrossReferenceTheListingIsTheSame) {
    using namespace std::string_view_literals;
    struct Case {
        std::string name;
        std::string bytes;
        ProgramKind kind;
        Rendering rendering;
    };
    std::vector<Case> cases = {
        {"five-line program", test::FiveLineProgramBytes, ProgramKind::Tokenized,
         Rendering::Viewer},
        {"five-line program as LIST writes it", test::FiveLineProgramBytes, ProgramKind::Tokenized,
         Rendering::Msx},
        {"five-line program saved as ASCII", AsciiListingBytes(test::FiveLineProgramListing),
         ProgramKind::Ascii, Rendering::Viewer},
        {"listing with an end-of-file mark", "10 PRINT\r\n20 GOTO 10\r\n\x1A", ProgramKind::Ascii,
         Rendering::Viewer},
        {"damaged program", std::string("\xFF\x01\x80\x0A\x00\x91\xFF\x41"sv),
         ProgramKind::Tokenized, Rendering::Viewer},
        {"no program", "10 PRINT\n", ProgramKind::Tokenized, Rendering::Viewer},
    };
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        const std::string program = test::RandomProgram(seed).Generate(30);
        const auto rendering = seed % 2 ? Rendering::Viewer : Rendering::Msx;
        cases.push_back(
            {"random program " + std::to_string(seed), program, ProgramKind::Tokenized, rendering});
        test::Session decoded;
        ASSERT_TRUE(decoded.Tokenized(program).Loaded());
        cases.push_back({"random program saved as ASCII " + std::to_string(seed),
                         AsciiListingBytes(decoded.state.ListingText), ProgramKind::Ascii,
                         Rendering::Viewer});
    }
    int withReferences = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Session full;
        test::Session plain;
        plain.crossReference = false;
        const LoadResult expected = full.Load(ByteSource::Memory(c.bytes), c.kind, c.rendering);
        const LoadResult result = plain.Load(ByteSource::Memory(c.bytes), c.kind, c.rendering);
        EXPECT_EQ(result.status, expected.status);
        EXPECT_EQ(result.message, expected.message);
        EXPECT_EQ(result.listing, expected.listing);
        EXPECT_EQ(plain.Shown(), full.Shown());
        EXPECT_EQ(result.rowc, expected.rowc);
        EXPECT_EQ(result.size, expected.size);
        EXPECT_TRUE(plain.state.Keywords.FillTokenList().empty());
        if (!full.state.Keywords.FillTokenList().empty()) ++withReferences;
    }
    // Programs without a single keyword would show nothing here.
    EXPECT_GE(withReferences, 60);
}

// The kind comes from the first bytes; the name only breaks the tie when they
// say neither.
TEST(KindOfProgram, ContentFirstThenTheName) {
    constexpr auto T = ProgramKind::Tokenized;
    constexpr auto A = ProgramKind::Ascii;
    // A directory of its own: runs from two checkouts at once do not meet.
    const test::ScratchDir scratch("quillon-kind-of-program");
    ASSERT_FALSE(scratch.Path().empty());
    const std::filesystem::path& dir = scratch.Path();
    std::filesystem::create_directories(dir / "FOLDER.BAS");
    for (const test::KindCase& c : test::KindCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ContentKindOf(c.bytes), c.content);
        EXPECT_EQ(KindToRead(c.content, c.name), c.read);
        EXPECT_EQ(KindOfProgram(ByteSource::Memory(c.bytes), c.name), c.read);
        if (*c.name == '\0') continue;
        // A file is read for its start as the same bytes in memory are.
        const std::string path = (dir / c.name).string();
        std::ofstream(path, std::ios::binary) << c.bytes;
        EXPECT_EQ(KindOfProgram(ByteSource::File(path)), c.read);
    }

    // A file is told by its path; one that does not open, or cannot be read, by its name.
    std::ofstream(dir / "LISTING.BAS", std::ios::binary) << "10 END\r\n";
    EXPECT_EQ(KindOfProgram(ByteSource::File((dir / "LISTING.BAS").string())), A);
    EXPECT_EQ(KindOfProgram(ByteSource::File((dir / "FOLDER.BAS").string())), T);
    EXPECT_EQ(KindOfProgram(ByteSource::File((dir / "GONE.BAS").string())), T);
    EXPECT_EQ(KindOfProgram(ByteSource::File((dir / "GONE.ASC").string())), A);
}

// A long load reports how far it has come, about every megabyte, and stops
// when asked to: it then fails like any load, naming the cancel, and keeps
// the listing of the load before. Asked to go on, it changes nothing.
TEST(LoadProgram, ReportsProgressAndStopsWhenAsked) {
    std::string listing;
    for (int line = 1; line <= 200000; ++line)
        listing += std::to_string(line) + " PRINT \"SOME TEXT TO MAKE A LINE\":GOTO 10\r\n";
    std::string program = test::RandomProgram(7).Generate(120000);
    ASSERT_GT(program.size(), 3u << 20);
    ASSERT_GT(listing.size(), 3u << 20);
    const struct {
        const char* name;
        const std::string& bytes;
        ProgramKind kind;
    } cases[] = {{"program", program, ProgramKind::Tokenized},
                 {"listing", listing, ProgramKind::Ascii}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::Session plain;
        const LoadResult expected = plain.Load(ByteSource::Memory(c.bytes), c.kind);
        ASSERT_TRUE(expected.Loaded());

        test::Session s;
        std::vector<std::int64_t> reported;
        // At every report the area holds whole lines of the listing, more each time.
        std::vector<std::size_t> shown;
        bool wholeLines = true;
        LoadOptions options;
        options.kind = c.kind;
        options.progress = [&](std::int64_t bytes) {
            reported.push_back(bytes);
            const std::string& text = s.area.text;
            wholeLines = wholeLines && expected.listing.compare(0, text.size(), text) == 0 &&
                         (text.empty() || text.back() == '\n');
            shown.push_back(text.size());
            return true;
        };
        const LoadResult whole = LoadProgram(s.state, ByteSource::Memory(c.bytes), options);
        EXPECT_EQ(whole.status, LoadStatus::Ok);
        EXPECT_EQ(whole.listing, expected.listing);
        EXPECT_EQ(whole.rowc, expected.rowc);
        ASSERT_GE(reported.size(), 3u);
        for (std::size_t i = 1; i < reported.size(); ++i) {
            EXPECT_GE(reported[i] - reported[i - 1], LoadProgress::Step);
            EXPECT_LT(reported[i] - reported[i - 1], LoadProgress::Step + 4096);
        }
        EXPECT_LE(reported.back(), static_cast<std::int64_t>(c.bytes.size()));
        EXPECT_TRUE(wholeLines);
        for (std::size_t i = 1; i < shown.size(); ++i)
            EXPECT_GT(shown[i], shown[i - 1] + LoadProgress::Step / 2) << "report " << i;

        // Stopped at the second report: a failure with its message alone.
        s.state.ListingText = "before\n";
        int calls = 0;
        options.progress = [&](std::int64_t) { return ++calls < 2; };
        const LoadResult stopped = LoadProgram(s.state, ByteSource::Memory(c.bytes), options);
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(stopped.status, LoadStatus::Cancelled);
        EXPECT_EQ(stopped.message, "Loading cancelled");
        EXPECT_EQ(s.area.text, "Loading cancelled\n");
        EXPECT_EQ(s.state.ListingText, "before\n");
        EXPECT_TRUE(s.state.Keywords.FillTokenList().empty());
        EXPECT_EQ(stopped.listing, "");
    }
}

}  // namespace
}  // namespace quillon
