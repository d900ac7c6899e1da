#include "load/ProgramLoader.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/LoadSession.h"
#include "support/WorkedExample.h"

namespace quillon {
namespace {

// Whatever the last load left (a listing, references, a line half built, counts),
// the next load starts from nothing.
TEST(LoadProgram, EachLoadStartsFromNothing) {
    test::Session s;
    ASSERT_TRUE(s.Tokenized(test::WorkedExampleBytes).Loaded());
    s.area.Append("stray line\n");
    const LoadResult result = s.Ascii("10 END\n");
    ASSERT_TRUE(result.Loaded());
    EXPECT_EQ(s.area.text, "10 END\n");
    EXPECT_EQ(result.listing, "10 END\n");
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
    };
    const Case cases[] = {
        {"missing program", ByteSource::File(::testing::TempDir() + "gone/x.bas"),
         ProgramKind::Tokenized, LoadStatus::OpenFailed},
        {"missing listing", ByteSource::File(::testing::TempDir() + "gone/x.asc"),
         ProgramKind::Ascii, LoadStatus::OpenFailed},
        {"no program", ByteSource::Memory("10 PRINT\n"), ProgramKind::Tokenized,
         LoadStatus::NotMsxBasic},
        {"damaged program", ByteSource::Memory("\xFF\x01\x80\x0A\x00\x91\xFF\x41"sv),
         ProgramKind::Tokenized, LoadStatus::Corrupted},
        {"unreadable program", ByteSource::File("/proc/self/mem"), ProgramKind::Tokenized,
         LoadStatus::ReadFailed},
        {"unreadable listing", ByteSource::File("/proc/self/mem"), ProgramKind::Ascii,
         LoadStatus::ReadFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Session s;
        ASSERT_TRUE(s.Tokenized(test::WorkedExampleBytes).Loaded());
        const LoadResult result = s.Load(c.source, c.kind);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.message, LoadErrorMessage(c.status));
        EXPECT_FALSE(result.message.empty());
        EXPECT_EQ(s.area.text, std::string(result.message) + "\n");
        EXPECT_EQ(s.state.ListingText, test::WorkedExampleListing);
        EXPECT_TRUE(s.state.Keywords.FillTokenList().empty());
        EXPECT_EQ(s.state.Builder.PendingLine, "");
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
    LoadProgram(s.state, ByteSource::Memory(test::WorkedExampleBytes), options);
    EXPECT_EQ(opened, (std::vector<ProgramKind>{ProgramKind::Ascii, ProgramKind::Tokenized}));
    EXPECT_EQ(listingWhenOpened, (std::vector<std::string>{"", ""}));
}

}  // namespace
}  // namespace quillon
