#include "settings/Prefs.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quillon {

void PrintTo(const TPrefs& p, std::ostream* os) {
    *os << "{" << p.X << ", " << p.Y << ", " << p.W << ", " << p.H << ", " << p.Wrap << ", Colours "
        << p.Colours << ", Zoom " << p.Zoom << ", Charset " << Describe(p.Charset).name << ", Font "
        << (p.Font == FontChoice::Msx ? "msx" : "system") << ", MsxScale " << p.MsxScale
        << ", MsxReading " << p.MsxReading << "}";
}

namespace {

using namespace std::string_literals;

// Distinct start values show which fields a file leaves alone.
constexpr TPrefs Start{11, 22, 33, 44, 55, 66, 77};

struct ReadCase {
    const char* name;
    std::string text;
    TPrefs expected;
};

// A failing case names itself rather than showing its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadPrefsText : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadPrefsText, GivesFields) {
    TPrefs prefs = Start;
    quillon::ReadPrefsText(GetParam().text, prefs);
    EXPECT_EQ(prefs, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ReadPrefsText,
    testing::Values(
        ReadCase{"WrittenFile",
                 "[Program]\r\nWindow_X=120\r\nWindow_Y=80\r\nWindow_W=600\r\nWindow_H=400\r\n"
                 "WordWrap=1\r\n",
                 {120, 80, 600, 400, 1, 66, 77}},
        ReadCase{"EmptyFileKeepsEverything", "", Start},
        ReadCase{
            "KeysInAnyCase", "window_x=5\nwordwrap=1\nWINDOW_h=7\n", {5, 22, 33, 7, 1, 66, 77}},
        ReadCase{"BlankBeforeEqualsIsAnotherKey", "Window_X =5\n", Start},
        ReadCase{"BlankAfterEqualsIsSkipped", "Window_X= 5\n", {5, 22, 33, 44, 55, 66, 77}},
        ReadCase{
            "DigitsUpToTheFirstOther", "Window_X=1abc\nWindow_Y=abc\n", {1, 0, 33, 44, 55, 66, 77}},
        ReadCase{"HexBinaryAndSign",
                 "Window_X=$10\nWindow_Y=%101\nWindow_W=-40\nWindow_H=+9\n",
                 {16, 5, -40, 9, 55, 66, 77}},
        ReadCase{"ValueAfterTheFirstEquals", "Window_X=10=20\n", {10, 22, 33, 44, 55, 66, 77}},
        ReadCase{"LastOccurrenceWins", "Window_X=1\nWindow_X=2\n", {2, 22, 33, 44, 55, 66, 77}},
        ReadCase{"KeysUnderAnyHeaderOrNone",
                 "Window_X=1\n[Program]\nWindow_Y=2\n[Other]\nWindow_W=3\n",
                 {1, 2, 3, 44, 55, 66, 77}},
        ReadCase{"UnknownAndEmptyKeysSkipped", "Window_Z=1\n=2\nWrap=3\nno equals\n", Start},
        ReadCase{
            "CrAnywhereIsDropped", "Win\rdow_X=1\r2\r\nWindow_Y=3", {12, 3, 33, 44, 55, 66, 77}},
        ReadCase{"ByteZeroEndsALine", "Window_X=1\0Window_Y=2"s, {1, 2, 33, 44, 55, 66, 77}},
        ReadCase{"WrapKeepsAnyValue", "WordWrap=2\n", {11, 22, 33, 44, 2, 66, 77}},
        // The later choices follow the same rules as the six lines.
        ReadCase{"ExtrasAfterTheSix",
                 "[Program]\r\nWindow_X=120\r\nWindow_Y=80\r\nWindow_W=600\r\nWindow_H=400\r\n"
                 "WordWrap=1\r\nColours=0\r\nZoom=-3\r\n",
                 {120, 80, 600, 400, 1, 0, -3}},
        ReadCase{"ExtrasInAnyCaseAndPlace",
                 "ZOOM=$10\ncolours=2\nWindow_X=1\n",
                 {1, 22, 33, 44, 55, 2, 16}},
        ReadCase{"ExtrasNotTrimmed", "Zoom =4\n Colours=0\n", Start},
        ReadCase{"ExtraWithoutDigitsGivesZero", "Colours=off\nZoom=\n", {11, 22, 33, 44, 55, 0, 0}},
        // The character set is kept by its name.
        ReadCase{"CharsetByName",
                 "WordWrap=1\r\nCharset=jp\r\n",
                 {11, 22, 33, 44, 1, 66, 77, CharacterSet::Japanese}},
        ReadCase{"CharsetKeyAndNameInAnyCase",
                 "CHARSET=RU\n",
                 {11, 22, 33, 44, 55, 66, 77, CharacterSet::Russian}},
        ReadCase{"CharsetUnknownGivesTheDefault",
                 "Charset=jp\nCharset=xx\n",
                 {11, 22, 33, 44, 55, 66, 77, DefaultCharacterSet}},
        ReadCase{"CharsetNameNotTrimmed",
                 "Charset=kr\nCharset= jp\n",
                 {11, 22, 33, 44, 55, 66, 77, DefaultCharacterSet}},
        // The listing's font by its name, its scale as a number.
        ReadCase{"FontByName",
                 "Font=msx\r\nMsxScale=3\r\n",
                 {11, 22, 33, 44, 55, 66, 77, DefaultCharacterSet, FontChoice::Msx, 3}},
        ReadCase{"FontKeyAndNameInAnyCase",
                 "font=MSX\nMSXSCALE=4\n",
                 {11, 22, 33, 44, 55, 66, 77, DefaultCharacterSet, FontChoice::Msx, 4}},
        ReadCase{"FontSystemByName",
                 "Font=msx\nFont=System\n",
                 {11, 22, 33, 44, 55, 66, 77, DefaultCharacterSet, FontChoice::System}},
        ReadCase{"FontUnknownOrNotTrimmedGivesTheDefault",
                 "Font=msx\nFont= msx\n",
                 {11, 22, 33, 44, 55, 66, 77, DefaultCharacterSet, FontChoice::System}}),
    [](const testing::TestParamInfo<ReadCase>& row) { return row.param.name; });

TEST(PrefsText, IsTheSixLineFile) {
    EXPECT_EQ(PrefsText({120, 80, 600, 400, 1}),
              "[Program]\r\nWindow_X=120\r\nWindow_Y=80\r\nWindow_W=600\r\nWindow_H=400\r\n"
              "WordWrap=1\r\n");
    EXPECT_EQ(PrefsText({-10, 0, 530, 340, 0}),
              "[Program]\r\nWindow_X=-10\r\nWindow_Y=0\r\nWindow_W=530\r\nWindow_H=340\r\n"
              "WordWrap=0\r\n");
}

TEST(PrefsText, LaterChoicesOnlyWhenTheyDifferFromTheirDefaults) {
    const std::string six =
        "[Program]\r\nWindow_X=120\r\nWindow_Y=80\r\nWindow_W=600\r\nWindow_H=400\r\n"
        "WordWrap=1\r\n";
    struct Case {
        std::int32_t colours, zoom;
        std::string after;
    };
    for (const Case& c : {Case{1, 0, ""}, Case{0, 0, "Colours=0\r\n"}, Case{1, 3, "Zoom=3\r\n"},
                          Case{5, -2, "Colours=5\r\nZoom=-2\r\n"}}) {
        EXPECT_EQ(PrefsText({120, 80, 600, 400, 1, c.colours, c.zoom}), six + c.after)
            << c.colours << ", " << c.zoom;
    }
}

// What a version that knows only the six lines sees in a file with extras:
// the same six lines first, then keys it does not know and skips.
TEST(PrefsText, ExtrasLeaveTheSixLinesToOlderReaders) {
    const TPrefs withExtras{-5, 7, 640, 480, 1, 0, 4};
    TPrefs olderFields = withExtras;
    olderFields.Colours = TPrefs{}.Colours;
    olderFields.Zoom = TPrefs{}.Zoom;
    const std::string text = PrefsText(withExtras);
    const std::string six = PrefsText(olderFields);
    ASSERT_EQ(text.substr(0, six.size()), six);
    std::string rest = text.substr(six.size());
    ASSERT_FALSE(rest.empty());
    for (const char* known : {"WINDOW_X=", "WINDOW_Y=", "WINDOW_W=", "WINDOW_H=", "WORDWRAP="}) {
        std::string upper = rest;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(upper.find(known), std::string::npos) << known;
    }
}

TEST(PrefsText, CharsetOnlyWhenNotTheDefault) {
    const std::string six =
        "[Program]\r\nWindow_X=1\r\nWindow_Y=2\r\nWindow_W=3\r\nWindow_H=4\r\nWordWrap=0\r\n";
    EXPECT_EQ(PrefsText({1, 2, 3, 4, 0, 1, 0, CharacterSet::International}), six);
    EXPECT_EQ(PrefsText({1, 2, 3, 4, 0, 1, 0, CharacterSet::Japanese}), six + "Charset=jp\r\n");
    EXPECT_EQ(PrefsText({1, 2, 3, 4, 0, 0, 2, CharacterSet::Korean}),
              six + "Colours=0\r\nZoom=2\r\nCharset=kr\r\n");
    // Every offered set comes back as itself.
    for (const CharacterSetInfo& info : CharacterSets()) {
        TPrefs read;
        quillon::ReadPrefsText(PrefsText({1, 2, 3, 4, 0, 1, 0, info.set}), read);
        EXPECT_EQ(read.Charset, info.set) << info.name;
    }
}

TEST(PrefsText, FontAndScaleOnlyWhenNotTheDefault) {
    const std::string six =
        "[Program]\r\nWindow_X=1\r\nWindow_Y=2\r\nWindow_W=3\r\nWindow_H=4\r\nWordWrap=0\r\n";
    const CharacterSet intl = CharacterSet::International;
    struct Case {
        TPrefs prefs;
        std::string after;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 0, 1, 0, intl, FontChoice::System, 2}, ""},
        {{1, 2, 3, 4, 0, 1, 0, intl, FontChoice::Msx, 2}, "Font=msx\r\n"},
        {{1, 2, 3, 4, 0, 1, 0, intl, FontChoice::System, 3}, "MsxScale=3\r\n"},
        {{1, 2, 3, 4, 0, 1, 0, CharacterSet::Japanese, FontChoice::Msx, 1},
         "MsxScale=1\r\nCharset=jp\r\nFont=msx\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrefsText(c.prefs), six + c.after) << c.after;
        TPrefs read;
        quillon::ReadPrefsText(PrefsText(c.prefs), read);
        EXPECT_EQ(read, c.prefs) << c.after;
    }
}

// The MSX reading of listings is one more line, AsciiScan=msx, only when it
// is on: a file of the other choices stays as it was, byte for byte.
TEST(PrefsText, AsciiScanOnlyWhenListingsAreReadAsMsxBasicDoes) {
    const std::string six =
        "[Program]\r\nWindow_X=1\r\nWindow_Y=2\r\nWindow_W=3\r\nWindow_H=4\r\nWordWrap=0\r\n";
    TPrefs prefs{1, 2, 3, 4, 0};
    EXPECT_EQ(PrefsText(prefs), six);
    prefs.Font = FontChoice::Msx;
    EXPECT_EQ(PrefsText(prefs), six + "Font=msx\r\n");
    prefs.MsxReading = true;
    EXPECT_EQ(PrefsText(prefs), six + "Font=msx\r\nAsciiScan=msx\r\n");
    TPrefs read;
    quillon::ReadPrefsText(PrefsText(prefs), read);
    EXPECT_EQ(read, prefs);

    struct Case {
        const char* text;
        bool msx;
    };
    for (const Case& c : {Case{"AsciiScan=msx\n", true}, Case{"asciiscan=MSX\n", true},
                          Case{"AsciiScan=msx\nAsciiScan=scanner\n", false},
                          Case{"AsciiScan= msx\n", false}, Case{"AsciiScan=\n", false}}) {
        TPrefs fields;
        fields.MsxReading = !c.msx;
        quillon::ReadPrefsText(c.text, fields);
        EXPECT_EQ(fields.MsxReading, c.msx) << c.text;
    }
}

TEST(PrefsText, ReadsBackTheSameValues) {
    for (const TPrefs& written :
         {TPrefs{120, 80, 600, 400, 1}, TPrefs{-32000, -1, 0, 2147483647, 0},
          TPrefs{-2147483647 - 1, 5, 6, 7, 2}, TPrefs{1, 2, 3, 4, 0, 0, -7},
          TPrefs{1, 2, 3, 4, 1, 1, 12}}) {
        TPrefs read;
        quillon::ReadPrefsText(PrefsText(written), read);
        EXPECT_EQ(read, written);
    }
}

TEST(FirstRunPrefs, CentresByTheDesktopLessFiveHundred) {
    struct Case {
        int width, height, x, y;
    };
    for (const Case c : {Case{1920, 1080, 710, 290}, Case{1366, 768, 433, 134},
                         Case{480, 480, -10, -10}, Case{499, 499, 0, 0}}) {
        const TPrefs prefs = FirstRunPrefs({1, 2, 3, 4, 5}, c.width, c.height);
        EXPECT_EQ(prefs, (TPrefs{c.x, c.y, 530, 340, 5})) << c.width << " x " << c.height;
    }
}

class PrefsFile : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::path(testing::TempDir()) /
               ("quillon-prefs-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path(const char* name) const { return (dir_ / name).string(); }

    static std::string Read(const std::string& path) { return test::ReadFile(path); }

    // The names in directory, sorted, each followed by a blank.
    static std::string Names(const std::filesystem::path& directory) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string joined;
        for (const std::string& name : names) joined += name + " ";
        return joined;
    }

    std::filesystem::path dir_;
};

TEST_F(PrefsFile, MissingFileLeavesPrefsAlone) {
    TPrefs prefs = Start;
    EXPECT_FALSE(LoadPrefsFile(Path("Quillon.ini"), prefs));
    EXPECT_EQ(prefs, Start);
}

TEST_F(PrefsFile, EmptyFileCountsAsPresent) {
    std::ofstream(Path("Quillon.ini"), std::ios::binary).flush();
    TPrefs prefs;
    EXPECT_TRUE(LoadPrefsFile(Path("Quillon.ini"), prefs));
    EXPECT_EQ(prefs, TPrefs{});
}

TEST_F(PrefsFile, SavedFileHoldsTheTextAndLoadsBack) {
    const TPrefs shape{120, 80, 600, 400, 1};
    SavePrefsFile(Path("Quillon.ini"), shape);
    EXPECT_EQ(Read(Path("Quillon.ini")), PrefsText(shape));
    TPrefs read;
    EXPECT_TRUE(LoadPrefsFile(Path("Quillon.ini"), read));
    EXPECT_EQ(read, shape);
}

// A 2 GB file held the start for a minute: only the first MaxPrefsBytes are
// read, more than the file ever holds, and a key beyond them is not seen.
TEST_F(PrefsFile, OnlyTheStartOfAHugeFileIsRead) {
    const std::string junk(MaxPrefsBytes, '#');
    std::ofstream(Path("Quillon.ini"), std::ios::binary) << "Window_X=5\n"
                                                         << junk << "\nWindow_Y=7\n";
    TPrefs prefs;
    EXPECT_TRUE(LoadPrefsFile(Path("Quillon.ini"), prefs));
    EXPECT_EQ(prefs.X, 5);
    EXPECT_EQ(prefs.Y, 0);
}

TEST_F(PrefsFile, UnwritablePlaceIsSilentlySkipped) {
    const std::string path = Path("missing-directory/Quillon.ini");
    SavePrefsFile(path, {1, 2, 3, 4, 5});
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A quit with the disk full, or past `ulimit -f` (0 here, with SIGXFSZ
// ignored as the viewer ignores it), cannot write the new choices: the old
// file stays whole, Charset, Font and Zoom included, and no temporary is left.
TEST_F(PrefsFile, AWriteThatFailsKeepsTheOldFile) {
    TPrefs old{120, 80, 600, 400, 1};
    old.Zoom = 3;
    old.Font = FontChoice::Msx;
    SavePrefsFile(Path("Quillon.ini"), old);
    ASSERT_EQ(Read(Path("Quillon.ini")), PrefsText(old));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{0, 0};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(90);
        SavePrefsFile(Path("Quillon.ini"), {1, 2, 3, 4, 0});
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Read(Path("Quillon.ini")), PrefsText(old));
    EXPECT_EQ(Names(dir_), "Quillon.ini ");
}

// A Quillon.ini that a dotfile manager keeps as a link into its own folder:
// the file it links to gets the new text, written beside that file, and the
// link stays a link.
TEST_F(PrefsFile, ALinkStaysALinkAndItsTargetIsWritten) {
    std::filesystem::create_directories(dir_ / "dotfiles");
    SavePrefsFile(Path("dotfiles/Quillon.ini"), {1, 2, 3, 4, 0});
    std::filesystem::create_symlink("dotfiles/Quillon.ini", dir_ / "Quillon.ini");
    const TPrefs shape{120, 80, 600, 400, 1};
    SavePrefsFile(Path("Quillon.ini"), shape);
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "Quillon.ini"));
    EXPECT_EQ(std::filesystem::read_symlink(dir_ / "Quillon.ini"), "dotfiles/Quillon.ini");
    EXPECT_EQ(Read(Path("dotfiles/Quillon.ini")), PrefsText(shape));
    EXPECT_EQ(Names(dir_), "Quillon.ini dotfiles ");
    EXPECT_EQ(Names(dir_ / "dotfiles"), "Quillon.ini ");
}

}  // namespace
}  // namespace quillon
