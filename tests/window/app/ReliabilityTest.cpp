// The viewer under bad input: files that are not what their name says, that
// cannot be read, that change between the dialog and the read; preferences
// that are garbage; saves that cannot be written. After each the window must
// show what went wrong, stay usable (open the next file, quit) and lose
// nothing of what it had.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <thread>

#include "load/ProgramLoader.h"
#include "shared/StringToInteger.h"
#include "support/BadInputCases.h"
#include "support/FiveLineProgram.h"
#include "support/LoadSession.h"
#include "support/RandomBytes.h"
#include "support/RandomProgram.h"
#include "support/TextLines.h"
#include "support/Unprivileged.h"
#include "window/WindowFixture.h"
#include "window/app/PrefsLocation.h"

namespace quillon::test {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

std::string Message(LoadStatus status) {
    return std::string(LoadErrorMessage(status)) + "\n";
}

// What the core shows for bytes under a name, loaded from memory.
std::string CoreListing(const std::string& bytes, bool tokenized) {
    Session s;
    tokenized ? s.Tokenized(bytes) : s.Ascii(bytes);
    return s.Shown();
}

class Reliability : public WindowTest {
  protected:
    QString Box(const char* name) { return Get<QLineEdit>(name)->text(); }

    // The next file opens and shows as it should, and Quit still ends the loop.
    void ExpectStillUsable() {
        WriteFile("NEXT.BAS", FiveLineProgramBytes);
        Open("NEXT.BAS");
        EXPECT_EQ(Listing()->ShownText(), FiveLineProgramListing);
        EXPECT_EQ(Window().State().ListingText, FiveLineProgramListing);
        EXPECT_EQ(Box("LinesBox"), "5");
        EXPECT_EQ(Get<QComboBox>("TokenCombo")->count(), 8);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the default pointer is back";
        EXPECT_TRUE(Listing()->updatesEnabled()) << "the listing is unlocked";
    }
    void ExpectQuits() {
        Get<QPushButton>("QuitButton")->click();
        EXPECT_TRUE(Window().QuitRequested());
    }

    // A directory that no file can be created in, even by root: root ignores
    // permission bits, but not a file system that holds no files of its own.
    std::string UnwritableDirectory() {
        if (::geteuid() == 0) return "/proc";
        const std::string dir = Path("locked").toStdString();
        fs::create_directories(dir);
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        return dir;
    }
};

// Each bad input of the shared table, chosen in the open dialog under a
// program name and a listing name.
TEST_F(Reliability, BadFilesShowWhatWentWrongAndTheViewerGoesOn) {
    Start();
    for (const BadInputCase& row : BadInputCases()) {
        const std::string bytes = row.bytes();
        for (const char* suffix : {".BAS", ".ASC"}) {
            SCOPED_TRACE(row.name + " as "s + suffix);
            WriteFile(QStringLiteral("INPUT") + QLatin1String(suffix), bytes);
            Open(QStringLiteral("INPUT") + QLatin1String(suffix));
            // 0xFF first is a program under both names, a listing's digit
            // first a listing under both; the rest goes by the name.
            const bool program = (!bytes.empty() && bytes[0] == '\xFF') ||
                                 (suffix == ".BAS"s && !row.startsAsListing);
            ExpectedLoad expected;
            if (!program) {
                expected = AsListing(bytes);
            } else if (row.asProgram) {
                expected = *row.asProgram;
            } else {
                Session core;
                expected.status = core.Tokenized(bytes).status;
                expected.listing = core.Shown();
                expected.lines = core.state.CurrentFile.rowc;
            }
            ASSERT_TRUE(Listing()->ShownText() == AsShown(expected.listing))
                << "shown " << Listing()->ShownText().size() << " bytes of UTF-8, expected "
                << AsShown(expected.listing).size();
            const bool loaded = expected.status == LoadStatus::Ok;
            EXPECT_EQ(Box("LinesBox").toStdString(), loaded ? FormatCount(expected.lines) : "0");
            if (!loaded || expected.listing.empty()) {
                EXPECT_EQ(Box("BytesBox"), loaded ? QString::number(bytes.size()) : "0");
                EXPECT_EQ(Get<QComboBox>("TokenCombo")->count(), 0);
            } else if (!program && row.listingKeywords) {
                QStringList keywords;
                for (const std::string& item : *row.listingKeywords)
                    keywords << QString::fromStdString(item);
                EXPECT_EQ(Items(Get<QComboBox>("TokenCombo")), keywords);
            }
            ExpectStillUsable();
        }
    }
    ExpectQuits();
}

// Run as an ordinary user, for whom LOCKED.BAS cannot be read (root reads it).
TEST_F(Reliability, FilesThatCannotBeReadShowTheirError) {
    RunAsUnprivilegedUser([this] {
        Start();
        fs::create_directories(Path("FOLDER.BAS").toStdString());
        fs::create_directories(Path("FOLDER.ASC").toStdString());
        WriteFile("LOCKED.BAS", FiveLineProgramBytes);
        fs::permissions(Path("LOCKED.BAS").toStdString(), fs::perms::none);
        ASSERT_NE(::access(Path("LOCKED.BAS").toStdString().c_str(), R_OK), 0);
        const struct {
            const char* name;
            LoadStatus status;
            QString notice;  // why, in the system's words, beside the listing
        } cases[] = {
            // A directory opens, then fails its read.
            {"FOLDER.BAS", LoadStatus::ReadFailed, "Is a directory."},
            {"FOLDER.ASC", LoadStatus::ReadFailed, "Is a directory."},
            {"MISSING.BAS", LoadStatus::OpenFailed, "No such file or directory."},
            {"LOCKED.BAS", LoadStatus::OpenFailed, "Permission denied."},
        };
        for (const auto& [name, status, notice] : cases) {
            SCOPED_TRACE(name);
            Window().Notice().Show({});
            Open(QLatin1String(name));
            EXPECT_EQ(Listing()->ShownText(), Message(status));
            EXPECT_EQ(Window().Notice().Text(), notice);
            EXPECT_EQ(Box("BytesBox"), "0");
            EXPECT_EQ(Get<QComboBox>("TokenCombo")->count(), 0);
            ExpectStillUsable();
        }
        ExpectQuits();
    });
}

TEST_F(Reliability, FileThatVanishesOrChangesAfterTheDialog) {
    MainWindow& window = StartWithFiveLineProgram();

    // Deleted between the dialog and the read: the open error, and the last
    // good listing is kept (Save writes nothing while the error shows).
    WriteFile("GONE.BAS", FiveLineProgramBytes);
    dialogs.afterChoice = [this] { QFile::remove(Path("GONE.BAS")); };
    Open("GONE.BAS");
    EXPECT_EQ(Listing()->ShownText(), Message(LoadStatus::OpenFailed));
    EXPECT_EQ(window.State().ListingText, FiveLineProgramListing);

    // Replaced by a directory: the read error.
    WriteFile("SWAP.ASC", "10 PRINT\n");
    dialogs.afterChoice = [this] {
        QFile::remove(Path("SWAP.ASC"));
        fs::create_directories(Path("SWAP.ASC").toStdString());
    };
    Open("SWAP.ASC");
    EXPECT_EQ(Listing()->ShownText(), Message(LoadStatus::ReadFailed));
    EXPECT_EQ(window.State().ListingText, FiveLineProgramListing);

    // Cut short: what is there is read, and the counter shows the new size.
    WriteFile("CUT.BAS", FiveLineProgramBytes);
    dialogs.afterChoice = [this] { WriteFile("CUT.BAS", FiveLineProgramBytes.substr(0, 40)); };
    Open("CUT.BAS");
    EXPECT_EQ(Listing()->ShownText(), CoreListing(FiveLineProgramBytes.substr(0, 40), true));
    EXPECT_EQ(Box("BytesBox"), "40");

    dialogs.afterChoice = nullptr;
    ExpectStillUsable();
    ExpectQuits();
}

TEST_F(Reliability, SaveThatCannotBeWrittenSaysWhyAndKeepsTheListing) {
    MainWindow& window = StartWithFiveLineProgram();

    // The target's directory disappears between the dialog and the write.
    fs::create_directories(Path("out").toStdString());
    dialogs.saveAnswers << Path("out/prog.asc");
    dialogs.afterChoice = [this] { fs::remove_all(Path("out").toStdString()); };
    Get<QPushButton>("SaveButton")->click();
    dialogs.afterChoice = nullptr;
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(Path("out/PROG.ASC")))
        << dialogs.errors[0].toStdString();
    EXPECT_FALSE(Exists("out"));

    // A directory that takes no new file.
    const QString locked = QString::fromStdString(UnwritableDirectory()) + "/prog.asc";
    dialogs.saveAnswers << locked;
    Get<QPushButton>("SaveButton")->click();
    ASSERT_EQ(dialogs.errors.size(), 2);
    EXPECT_TRUE(dialogs.errors[1].contains(locked.section(u'/', 0, -2)))
        << dialogs.errors[1].toStdString();
    EXPECT_FALSE(QFile::exists(locked.section(u'/', 0, -2) + "/PROG.ASC"));

    EXPECT_EQ(window.State().ListingText, FiveLineProgramListing);
    EXPECT_EQ(Listing()->ShownText(), FiveLineProgramListing);
    dialogs.saveAnswers << Path("prog.asc");
    Get<QPushButton>("SaveButton")->click();
    EXPECT_EQ(dialogs.errors.size(), 2) << "a good target still saves";
    EXPECT_TRUE(Exists("PROG.ASC"));
    ExpectStillUsable();
    ExpectQuits();
}

TEST_F(Reliability, BadPreferencesFilesAreReadAsFarAsTheyMakeSense) {
    // Noise without "=" or a line end, so that only the inserted lines count.
    std::string garbage = RandomBytes(64 * 1024, 11);
    for (char& c : garbage) c = static_cast<char>(static_cast<unsigned char>(c) | 0x80);
    garbage.insert(1000, "\0Window_W=600\0"s);
    garbage.insert(30000, "\nWORDWRAP=1\n");

    const char* huge[] = {"99999999999999999999", "-2147483649", "$FFFFFFFFFF",
                          "%11111111111111111111111111111111111", "4294967297"};
    const std::string hugeFile = "[Program]\r\nWindow_X="s + huge[0] + "\r\nWindow_Y=" + huge[1] +
                                 "\r\nWindow_W=" + huge[2] + "\r\nWindow_H=" + huge[3] +
                                 "\r\nWordWrap=" + huge[4] + "\r\n";
    std::string manyLines = "[Program]\n";
    for (int i = 0; i < 100'000; ++i)
        manyLines += (i % 7 == 3 ? "Comment " : "Window_X=") + std::to_string(i) + "\n";

    struct Row {
        const char* name;
        std::string file;
        TPrefs expected;
    };
    const Row rows[] = {
        {"binary garbage", garbage, {0, 0, 600, 0, 1}},
        // Numbers too big for 32 bits wrap as the value reader does; the
        // window is placed and sized with whatever comes out.
        {"huge numbers",
         hugeFile,
         {StringToInteger(huge[0]), StringToInteger(huge[1]), StringToInteger(huge[2]),
          StringToInteger(huge[3]), StringToInteger(huge[4])}},
        {"100,000 lines", manyLines, {99'999, 0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteFile("Quillon.ini", row.file);
        MainWindow& window = Start();
        EXPECT_EQ(window.Prefs(), row.expected);
        EXPECT_TRUE(window.isVisible());
        const QRect shape = window.geometry();
        EXPECT_LE(qint64(shape.x()) + shape.width(), std::numeric_limits<int>::max());
        EXPECT_LE(qint64(shape.y()) + shape.height(), std::numeric_limits<int>::max());
        ExpectStillUsable();
        ExpectQuits();
        window.SavePrefs();  // what the end of the event loop does
        TPrefs written;
        ReadPrefsText(ReadFile("Quillon.ini"), written);
        const QRect kept = window.RememberedShape();
        EXPECT_EQ(written,
                  (TPrefs{kept.x(), kept.y(), kept.width(), kept.height(), row.expected.Wrap}));
    }
}

TEST_F(Reliability, PreferencesInADirectoryThatTakesNoFile) {
    const std::string dir = UnwritableDirectory();
    QDir::setCurrent(QString::fromStdString(dir));  // the fixture restores it
    MainWindow& window = Start();
    EXPECT_EQ(window.Prefs(), (TPrefs{710, 290, 530, 340, 0})) << "the first-run placement";
    EXPECT_FALSE(QFile::exists("Quillon.ini"));
    ExpectStillUsable();
    ExpectQuits();
    window.SavePrefs();
    EXPECT_FALSE(QFile::exists("Quillon.ini")) << "nothing written, nothing said";
}

// A FIFO named Quillon.ini beside the program: opening it for reading or
// writing would wait for its other end forever, and the window would never
// show. A watchdog opens that other end after a while, so a regression fails
// here instead of hanging the suite.
TEST_F(Reliability, PreferencesFileThatIsAFifo) {
    ASSERT_EQ(::mkfifo(Path("Quillon.ini").toStdString().c_str(), 0644), 0);
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false, released = false;
    int watchdogEnd = -1;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (finished.wait_for(lock, std::chrono::seconds(20), [&] { return done; })) return;
        // Read and write at once: this never waits, and frees any open of the FIFO.
        watchdogEnd = ::open(Path("Quillon.ini").toStdString().c_str(), O_RDWR | O_NONBLOCK);
        released = true;
    });

    // The real start: the place chosen as the program chooses it, then the window's set-up.
    const std::string prefsFile =
        QFile::encodeName(ChoosePrefsFile(Path(""), Path("config"))).toStdString();
    MainWindow& window = Start(prefsFile);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Prefs(), (TPrefs{710, 290, 530, 340, 0})) << "the first-run placement";
    ExpectStillUsable();
    ExpectQuits();
    window.SavePrefs();  // what the end of the event loop does
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
    EXPECT_FALSE(released) << "opening Quillon.ini waited for the FIFO's other end";

    struct stat info {};
    ASSERT_EQ(::stat(Path("Quillon.ini").toStdString().c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "still the FIFO, not replaced by a file";
    const int reader = ::open(Path("Quillon.ini").toStdString().c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    char byte;
    EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing was written into it";
    ::close(reader);
    if (watchdogEnd >= 0) ::close(watchdogEnd);
}

// Run as an ordinary user: root writes a read-only file.
TEST_F(Reliability, PreferencesThatCannotBeRewritten) {
    RunAsUnprivilegedUser([this] {
        WriteFile("Quillon.ini", "Window_W=600\nWordWrap=1\n");
        fs::permissions(Path("Quillon.ini").toStdString(), fs::perms::owner_read);
        ASSERT_NE(::access(Path("Quillon.ini").toStdString().c_str(), W_OK), 0);
        MainWindow& window = Start();
        EXPECT_EQ(window.Prefs().W, 600);
        ExpectQuits();
        window.SavePrefs();
        EXPECT_EQ(ReadFile("Quillon.ini"), "Window_W=600\nWordWrap=1\n");
    });
}

// A quit that cannot write (the disk full, or past `ulimit -f` as here, with
// SIGXFSZ ignored as the viewer ignores it) keeps the file of the last run,
// its character set, font and zoom with it, and tells nothing.
TEST_F(Reliability, PreferencesKeptWhenTheirWriteFails) {
    const std::string old =
        "[Program]\r\nWindow_X=40\r\nWindow_Y=50\r\nWindow_W=600\r\n"
        "Window_H=400\r\nWordWrap=1\r\nZoom=2\r\nCharset=jp\r\nFont=msx\r\n";
    WriteFile("Quillon.ini", old);
    MainWindow& window = Start();
    EXPECT_EQ(window.Prefs().Zoom, 2);
    ExpectQuits();
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = before;
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    window.SavePrefs();  // what the end of the event loop does
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
    std::signal(SIGXFSZ, ignored);
    EXPECT_EQ(ReadFile("Quillon.ini"), old);
    EXPECT_EQ(QDir(Path("")).entryList(QDir::Files | QDir::Hidden), QStringList{"Quillon.ini"})
        << "no temporary left beside it";
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// Random programs, each with a string of every code 1-255 on its last line:
// the pane shows the listing character for character; saved through the
// window and opened again, the listing and the keyword lists are the same.
TEST_F(Reliability, ListingSurvivesTheWindowAndASave) {
    std::string every = "\x91 \"";
    for (int c = 1; c < 256; ++c)
        if (c != '"') every += static_cast<char>(c);
    every += '"';
    Start();
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::string program = RandomProgram(seed).Generate(static_cast<int>(seed % 12));
        WriteFile("GEN.BAS", program);
        Open("GEN.BAS");
        const std::string listing = Window().State().ListingText;
        ASSERT_EQ(listing, CoreListing(program, true));
        EXPECT_EQ(Listing()->ShownText(), AsShown(listing));
        const QStringList keywords = Items(Get<QComboBox>("TokenCombo"));
        std::vector<std::string> refs;
        for (int id = 0; id < 256; ++id) refs.push_back(Window().State().Keywords.Entry(id).ref);

        dialogs.saveAnswers << Path("GEN.ASC");  // replaced under its own name from seed 2 on
        Get<QPushButton>("SaveButton")->click();
        Open("GEN.ASC");
        EXPECT_EQ(Window().State().ListingText, listing);
        EXPECT_EQ(Items(Get<QComboBox>("TokenCombo")), keywords);
        for (int id = 0; id < 256; ++id)
            EXPECT_EQ(Window().State().Keywords.Entry(id).ref, refs[id]) << id;

        // Every code in a string, shown and read back from the pane.
        program.insert(program.size() - 2, "\x01\x80\x0A\x00"s + every + '\0');
        WriteFile("ALL.BAS", program);
        Open("ALL.BAS");
        EXPECT_EQ(Listing()->ShownText(), AsShown(CoreListing(program, true)));
    }
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// 50 MB of random bytes through the window: the load ends as the core's own
// load of the same bytes ends, nothing of a listing that loads is lost on the
// way to the pane, the counters and the Token list, and the viewer goes on.
// What such a file costs in memory is measured by viewer_benchmarks.
class FiftyMegabytes : public Reliability {
  protected:
    void Run(const char* name, const std::string& bytes) {
        MainWindow& window = Start();
        WriteFile(QLatin1String(name), bytes);
        Open(QLatin1String(name));

        Session core;
        const bool tokenized =
            KindOfProgram(ByteSource::Memory(bytes), name) == ProgramKind::Tokenized;
        const LoadResult expected = tokenized ? core.Tokenized(bytes) : core.Ascii(bytes);
        if (tokenized) {
            // The header byte makes it a program: it decodes or it is cut
            // short by a bad byte, nothing else.
            ASSERT_TRUE(expected.status == LoadStatus::Ok ||
                        expected.status == LoadStatus::Corrupted)
                << LoadErrorMessage(expected.status);
        } else {
            // A listing always loads, every byte but CRs and end-of-file marks kept.
            ASSERT_EQ(expected.status, LoadStatus::Ok);
            ASSERT_TRUE(core.Shown() == AsciiListingOf(bytes));
        }
        ASSERT_TRUE(Listing()->ShownText() == AsShown(core.Shown()))
            << "shown " << Listing()->ShownText().size() << " bytes of UTF-8, expected "
            << AsShown(core.Shown()).size();
        if (expected.Loaded()) {
            EXPECT_TRUE(window.State().ListingText == core.Shown()) << "what Save would write";
            EXPECT_EQ(Box("BytesBox").remove(u','), QString::number(bytes.size()));
            EXPECT_EQ(Box("LinesBox").toStdString(), FormatCount(expected.rowc));
            QStringList keywords;
            for (const std::string& item : core.state.Keywords.FillTokenList())
                keywords << QString::fromStdString(item);
            EXPECT_EQ(Items(Get<QComboBox>("TokenCombo")), keywords);
        } else {
            EXPECT_EQ(Listing()->ShownText(), Message(expected.status));
            EXPECT_EQ(Box("BytesBox"), "0");
            EXPECT_EQ(Get<QComboBox>("TokenCombo")->count(), 0);
            EXPECT_TRUE(window.State().ListingText.empty()) << "nothing was loaded before";
        }
        ExpectStillUsable();
        ExpectQuits();
    }
};

TEST_F(FiftyMegabytes, RandomBytesAsAProgram) {
    Run("RANDOM.BAS", std::string(1, '\xFF').append(RandomBytes(50'000'000 - 1, 21)));
}

TEST_F(FiftyMegabytes, RandomBytesAsAListing) {
    Run("RANDOM.ASC", RandomBytes(50'000'000, 21));
}

}  // namespace
}  // namespace quillon::test
