// Programs kept in disk and cassette images, and in the .zip and .gz files
// around them, opened in the window: the member chooser answered through the
// dialog seam, the member then shown as the same file opened on its own is.
// Disk images come from mtools, cassettes are built byte by byte.
#include <QGuiApplication>
#include <QLineEdit>

#include <functional>
#include <ostream>

#include "support/CassetteBytes.h"
#include "support/FiveLineProgram.h"
#include "support/ImageFiles.h"
#include "support/ZipBytes.h"
#include "window/WindowFixture.h"

namespace quillon::test {
namespace {

const std::string AsciiListing = "10 CLS\r\n20 PRINT \"LIST\":GOTO 10\r\n";
// A BSAVE header (start, end, run address) and a RET.
const std::string Binary("\xFE\x00\xC0\x00\xC0\x00\xC0\xC9", 8);
// On tape without the 0xFE, up to the next marker.
const std::string TapeBinary = Binary.substr(1) + '\0';
const std::string Text = "Read me first.\r\n";
// 10 PRINT 0: another program, for an image written over.
const std::string OtherProgram = "\xFF\x09\x80\x0A\x00\x91\x20\x11\x00\x00\x00";

// An mtools disk: GAME.BAS (in cluster 2), CODE.BIN and README in the root
// behind a volume label, then GAMES/LIST.ASC.
std::string Disk(int kilobytes, const std::string& game = FiveLineProgramBytes) {
    WriteBytes("game.bin", game);
    WriteBytes("list.txt", AsciiListing);
    WriteBytes("code.bin", Binary);
    WriteBytes("readme.txt", Text);
    return MakeDisk("window.dsk", kilobytes,
                    {{"mlabel", "::MYDISK"},
                     {"mcopy", "game.bin ::GAME.BAS"},
                     {"mcopy", "code.bin ::CODE.BIN"},
                     {"mcopy", "readme.txt ::README"},
                     {"mmd", "::GAMES"},
                     {"mcopy", "list.txt ::GAMES/LIST.ASC"}});
}

// A tape with a binary file first, then a program and a listing.
std::string Tape() {
    Cassette tape;
    tape.Header('\xD0', "CODE").Block(TapeBinary);
    tape.Header('\xD3', "GAME").Block(TapeProgram(FiveLineProgramBytes));
    tape.Header('\xEA', "LIST").AsciiBlocks(AsciiListing);
    return tape.Bytes();
}

// What the window shows of a load, but for the name in the File box.
struct View {
    std::string listing;
    QString bytes, lines;
    QStringList keywords;
    bool operator==(const View&) const = default;
    friend void PrintTo(const View& v, std::ostream* out) {
        *out << v.bytes.toStdString() << " bytes, " << v.lines.toStdString() << " lines, "
             << v.keywords.join(", ").toStdString() << ":\n"
             << v.listing;
    }
};

struct Row {
    QString name, kind;
    qint64 size;
    bool opens;
    bool operator==(const Row&) const = default;
    friend void PrintTo(const Row& r, std::ostream* out) {
        *out << r.name.toStdString() << ' ' << r.kind.toStdString() << ' ' << r.size
             << (r.opens ? "" : " (does not open)");
    }
};

class ImageTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        StartActive();
    }
    View Shown() {
        return {Listing()->ShownText(), Box("BytesBox"), Box("LinesBox"),
                Items(Get<QComboBox>("TokenCombo"))};
    }
    QString Box(const char* name) { return Get<QLineEdit>(name)->text(); }
    QString FileTip() { return Get<QLineEdit>("FileNameBox")->toolTip(); }
    // The view of bytes opened as a file of their own named name.
    View AsFile(const QString& name, const std::string& bytes) {
        WriteFile(name, bytes);
        Open(name);
        return Shown();
    }
    // Opens image by "..", choosing member in its chooser ("" cancels).
    void OpenFrom(const QString& image, const QString& member) {
        dialogs.memberAnswers << member;
        Open(image);
    }
    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        for (const ImageChoice& c : dialogs.chooserRows)
            rows.push_back({c.name, c.kind, c.size, c.Opens()});
        return rows;
    }
    QString Problem(const QString& name) const {
        for (const ImageChoice& c : dialogs.chooserRows)
            if (c.name == name) return c.problem;
        return "<no row>";
    }
    void Save() { Get<QPushButton>("SaveButton")->click(); }
};

struct MemberCase {
    const char* what;
    QString image;
    std::function<std::string()> bytes;
    QString member;
    std::string copy;  // the member's bytes, as mtools or the tape were given them
    QString copyName;
};

TEST_F(ImageTest, ChosenMemberShowsAsTheFileCopiedOut) {
    const MemberCase cases[] = {
        {"720 KB disk, program", "A.DSK", [] { return Disk(720); }, "GAME.BAS",
         FiveLineProgramBytes, "GAME.BAS"},
        {"720 KB disk, listing in a folder", "A.DSK", [] { return Disk(720); }, "GAMES/LIST.ASC",
         AsciiListing, "LIST.ASC"},
        {"360 KB disk, program", "B.DSK", [] { return Disk(360); }, "GAME.BAS",
         FiveLineProgramBytes, "GAME.BAS"},
        // A program from tape keeps the zeros behind it, as a copy would.
        {"cassette, program", "T.CAS", Tape, "GAME", "\xFF" + TapeProgram(FiveLineProgramBytes),
         "GAME"},
        {"cassette, listing", "T.CAS", Tape, "LIST", AsciiListing, "LIST"},
        {"zip of a disk", "DISKS.zip",
         [] {
             return Zip({{"A.DSK", Disk(720)}});
         },
         "A.DSK::GAMES/LIST.ASC", AsciiListing, "LIST.ASC"},
        {"zip of two programs", "TWO.zip",
         [] {
             return Zip({{"GAME.BAS", FiveLineProgramBytes}, {"LIST.ASC", AsciiListing}});
         },
         "LIST.ASC", AsciiListing, "LIST.ASC"},
    };
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(c.what);
        const View copied = AsFile(c.copyName, c.copy);
        ASSERT_FALSE(copied.listing.empty());
        WriteFile(c.image, c.bytes());
        OpenFrom(c.image, c.member);
        EXPECT_EQ(dialogs.chooserImages.last(), c.image);
        EXPECT_EQ(Shown(), copied);
        EXPECT_EQ(Window().State().ListingText, copied.listing);
        EXPECT_EQ(Box("FileNameBox"), c.image + "::" + c.member);
        EXPECT_EQ(FileTip(), Path(c.image) + "::" + c.member);
        EXPECT_EQ(Window().Opened().Path(), Path(c.image) + "::" + c.member);
        EXPECT_EQ(Window().State().CurrentFile.path,
                  QFile::encodeName(Path(c.image)).toStdString() + "::" + c.member.toStdString());
        EXPECT_TRUE(Get<QWidget>("SaveButton")->isEnabled());
        EXPECT_EQ(Window().Notice().Text(), "");
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_F(ImageTest, MembersAreOfferedBasicFirstThenTheRestInImageOrder) {
    const qint64 program = static_cast<qint64>(FiveLineProgramBytes.size());
    const qint64 listing = static_cast<qint64>(AsciiListing.size());
    const qint64 binary = static_cast<qint64>(Binary.size());
    const qint64 text = static_cast<qint64>(Text.size());
    const std::string disk = Disk(720);
    const struct {
        QString image;
        std::string bytes;
        std::vector<Row> rows;
    } cases[] = {
        {"A.DSK",
         disk,
         {{"GAME.BAS", "tokenized", program, true},
          {"GAMES/LIST.ASC", "ascii", listing, true},
          {"CODE.BIN", "binary", binary, false},
          {"README", "other", text, true}}},
        {"T.CAS",
         Tape(),
         {{"GAME", "tokenized", 1 + static_cast<qint64>(TapeProgram(FiveLineProgramBytes).size()),
           true},
          {"LIST", "ascii", listing, true},
          {"CODE", "binary", static_cast<qint64>(TapeBinary.size()), false}}},
        {"DISKS.zip",
         Zip({{"A.DSK", disk}, {"NOTES.TXT", Text}}),
         {{"A.DSK::GAME.BAS", "tokenized", program, true},
          {"A.DSK::GAMES/LIST.ASC", "ascii", listing, true},
          {"A.DSK", "disk", static_cast<qint64>(disk.size()), false},
          {"A.DSK::CODE.BIN", "binary", binary, false},
          {"A.DSK::README", "other", text, true},
          {"NOTES.TXT", "other", text, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image.toStdString());
        WriteFile(c.image, c.bytes);
        OpenFrom(c.image, "");
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_TRUE(dialogs.chooserNotices.isEmpty());
    }
    EXPECT_EQ(Problem("A.DSK::CODE.BIN"), "a binary file (BLOAD), not a BASIC program");
    EXPECT_EQ(Problem("A.DSK"), "an image: its members are listed as A.DSK::NAME");
}

TEST_F(ImageTest, CancelOrARowThatDoesNotOpenKeepsWhatWasShown) {
    const View before = AsFile("X.BAS", FiveLineProgramBytes);
    WriteFile("A.DSK", Disk(720));
    for (const QString answer : {"", "CODE.BIN", "NO.BAS"}) {
        SCOPED_TRACE(answer.toStdString());
        OpenFrom("A.DSK", answer);
        EXPECT_EQ(dialogs.chooserImages.last(), "A.DSK");
        EXPECT_EQ(Shown(), before);
        EXPECT_EQ(Box("FileNameBox"), "X.BAS");
        EXPECT_EQ(Window().Opened().Path(), Path("X.BAS"));
        Save();
        EXPECT_EQ(dialogs.saveStarts.last(), Path("X.ASC"));
    }
    EXPECT_EQ(dialogs.chooserImages.size(), 3);
}

TEST_F(ImageTest, SaveProposesTheMembersNameBesideTheImage) {
    ASSERT_TRUE(QDir(Path("")).mkpath("disks"));
    const struct {
        QString image;
        std::string bytes;
        QString member;
        QString proposed;
    } cases[] = {
        {"disks/A.DSK", Disk(720), "GAMES/LIST.ASC", "disks/LIST.ASC"},
        {"T.CAS", Tape(), "GAME", "GAME.ASC"},
        {"disks/ALL.zip", Zip({{"A.DSK", Disk(360)}}), "A.DSK::GAME.BAS", "disks/GAME.ASC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image.toStdString());
        WriteFile(c.image, c.bytes);
        OpenFrom(c.image, c.member);
        dialogs.saveAnswers << Path(c.proposed);
        Save();
        EXPECT_EQ(dialogs.saveStarts.last(), Path(c.proposed));
        EXPECT_TRUE(dialogs.errors.isEmpty());
        // The Save format: the listing's lines, each ended by CR LF.
        std::string expected = Window().State().ListingText;
        for (std::size_t at = 0; (at = expected.find('\n', at)) != std::string::npos; at += 2)
            expected.replace(at, 1, "\r\n");
        EXPECT_EQ(ReadFile(c.proposed), expected);
    }
}

TEST_F(ImageTest, ReloadReadsTheMemberFromTheImageAgain) {
    WriteFile("A.DSK", Disk(720));
    OpenFrom("A.DSK", "GAME.BAS");
    ASSERT_EQ(Window().State().ListingText, FiveLineProgramListing);
    const View other = AsFile("OTHER.BAS", OtherProgram);
    OpenFrom("A.DSK", "GAME.BAS");
    WriteFile("A.DSK", Disk(720, OtherProgram));
    QWidget* focused = Window().focusWidget();
    QTest::keyClick(focused != nullptr ? focused : &Window(), Qt::Key_F5);
    EXPECT_EQ(Shown(), other);
    EXPECT_EQ(Box("FileNameBox"), "A.DSK::GAME.BAS");
    EXPECT_EQ(dialogs.chooserImages.size(), 2) << "the member is read again, not chosen again";
}

// A zip's UTF-8 names showed as one character per byte ("ã‚²ãƒ¼ãƒ "); they
// are shown as they read, open, and are read again by F5. A name in no
// declared encoding still shows one character per byte.
TEST_F(ImageTest, Utf8NamesAreShownAsTheyRead) {
    const std::string game = "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0.bas";  // ゲーム.bas
    const std::string cafe = "caf\xC3\xA9.bas";
    const std::string raw = "\x83\x51.BAS";
    WriteFile("NAMES.zip", test::StoredZip({{game, AsciiListing, true},
                                            {cafe, AsciiListing, true},
                                            {raw, AsciiListing, false}}));
    const View copied = AsFile("LIST.ASC", AsciiListing);
    for (const QString& shown :
         {QString::fromUtf8("\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0.bas"),
          QString::fromUtf8("caf\xC3\xA9.bas"), QString::fromLatin1("\x83\x51.BAS")}) {
        SCOPED_TRACE(shown.toStdString());
        OpenFrom("NAMES.zip", shown);
        EXPECT_EQ(Shown(), copied);
        EXPECT_EQ(Box("FileNameBox"), "NAMES.zip::" + shown);
        WriteFile("LIST.ASC", "");  // something else between
        Open("LIST.ASC");
        OpenFrom("NAMES.zip", shown);
        QWidget* focused = Window().focusWidget();
        QTest::keyClick(focused != nullptr ? focused : &Window(), Qt::Key_F5);
        EXPECT_EQ(Shown(), copied) << "read again by F5";
    }
    EXPECT_EQ(MemberNameText(game), QString::fromUtf8(game.c_str()));
    EXPECT_EQ(MemberNameText(raw), QString::fromLatin1(raw.c_str()));
}

TEST_F(ImageTest, MemberNamedByPathOpensWithoutTheChooser) {
    WriteFile("A.DSK", Disk(720));
    WriteFile("ALL.zip", Zip({{"A.DSK", Disk(720)}}));
    const struct {
        QString path;  // after the test's directory
        std::string listing;
    } cases[] = {
        {"A.DSK::GAME.BAS", FiveLineProgramListing},
        {"A.DSK::games/list.asc", "10 CLS\n20 PRINT \"LIST\":GOTO 10\n"},
        {"ALL.zip::a.dsk::Game.Bas", FiveLineProgramListing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        Window().Opener().OpenFile(Path(c.path));
        EXPECT_EQ(Window().State().ListingText, c.listing);
        EXPECT_EQ(Box("FileNameBox"), c.path);
    }
    // An image inside an archive, named on its own, offers its members.
    dialogs.memberAnswers << "GAMES/LIST.ASC";
    Window().Opener().OpenFile(Path("ALL.zip::A.DSK"));
    EXPECT_EQ(dialogs.chooserImages, QStringList({"ALL.zip::A.DSK"}));
    EXPECT_EQ(Box("FileNameBox"), "ALL.zip::A.DSK::GAMES/LIST.ASC");
    EXPECT_EQ(Window().State().ListingText, cases[1].listing);
}

TEST_F(ImageTest, DamageIsToldInTheListingAndNothingIsSaved) {
    const std::string disk = Disk(720);
    // GAME.BAS's entry follows the volume label in the root directory, which
    // the 720 KB layout puts at sector 7; its first cluster is moved off the disk.
    constexpr std::size_t GameEntry = 7 * 512 + 32;
    ASSERT_EQ(disk.substr(GameEntry, 11), "GAME    BAS");
    std::string off = disk;
    off[GameEntry + 26] = static_cast<char>(900 & 0xFF);
    off[GameEntry + 27] = static_cast<char>(900 >> 8);
    const struct {
        const char* what;
        QString image;
        std::string bytes;
        QString open;  // "" chooses by ".."
        std::string shown;
    } cases[] = {
        {"a member that starts off the disk", "A.DSK", off, "A.DSK::GAME.BAS",
         "A.DSK::GAME.BAS: its first cluster 900 is outside the disk (clusters 2-714)\n"},
        {"a member that is not there", "A.DSK", disk, "A.DSK::NO.BAS",
         "A.DSK::NO.BAS: no member named NO.BAS\n"},
        {"a binary on tape", "T.CAS", Tape(), "T.CAS::code",
         "T.CAS::code: a binary file (BLOAD), not a BASIC program\n"},
        // Its bytes read, but as no program: what its row in the chooser says.
        {"a binary on a disk", "A.DSK", disk, "A.DSK::code.bin",
         "A.DSK::code.bin: a binary file (BLOAD), not a BASIC program\n"},
        {"a binary in a zip", "C.zip",
         Zip({{"GAME.BAS", FiveLineProgramBytes}, {"GAME.BIN", Binary}}), "C.zip::GAME.BIN",
         "C.zip::GAME.BIN: a binary file (BLOAD), not a BASIC program\n"},
        {"a binary on a disk in a zip", "D.zip", Zip({{"A.DSK", disk}}), "D.zip::A.DSK::CODE.BIN",
         "D.zip::A.DSK::CODE.BIN: a binary file (BLOAD), not a BASIC program\n"},
        {"a disk cut inside its FAT", "A.DSK", disk.substr(0, 1000), "",
         "A.DSK cannot be read as an image: the image is truncated: it ends at 1000 bytes, inside "
         "its FAT\n"},
        {"a tape without a block", "T.CAS", "not a tape", "",
         "T.CAS cannot be read as an image: no cassette block marker (1F A6 DE BA CC 13 7D 74) in "
         "the image\n"},
        {"an empty disk", "E.DSK", MakeDisk("empty.dsk", 360, {}), "", "E.DSK holds no files\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AsFile("X.BAS", FiveLineProgramBytes);
        WriteFile(c.image, c.bytes);
        const qsizetype chosen = dialogs.chooserImages.size();
        if (c.open.isEmpty())
            OpenFrom(c.image, "");
        else
            Window().Opener().OpenFile(Path(c.open));
        EXPECT_EQ(dialogs.chooserImages.size(), chosen) << "nothing to choose from";
        EXPECT_EQ(Listing()->ShownText(), c.shown);
        EXPECT_EQ(Box("FileNameBox"), c.open.isEmpty() ? c.image : c.open);
        EXPECT_EQ(Box("BytesBox"), "0");
        EXPECT_EQ(Box("LinesBox"), "0");
        EXPECT_EQ(Get<QComboBox>("TokenCombo")->count(), 0);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        const qsizetype errors = dialogs.errors.size();
        Save();
        ASSERT_EQ(dialogs.errors.size(), errors + 1);
        EXPECT_TRUE(dialogs.errors.last().contains(c.open.isEmpty() ? Path(c.image) : Path(c.open)))
            << dialogs.errors.last().toStdString();
    }
    // In the chooser the damaged member is there, and says why it does not open.
    AsFile("X.BAS", FiveLineProgramBytes);
    WriteFile("A.DSK", off);
    OpenFrom("A.DSK", "GAME.BAS");
    EXPECT_EQ(Box("FileNameBox"), "X.BAS");
    EXPECT_EQ(Problem("GAME.BAS"), "its first cluster 900 is outside the disk (clusters 2-714)");
}

// A compressed file of one program opens it as the chooser would, without
// asking; a chooser comes only when there is something to choose.
TEST_F(ImageTest, CompressedFileOfOneProgramOpensItWithoutTheChooser) {
    const struct {
        const char* what;
        QString image;
        std::string bytes;
        QString opened;    // the member opened at once; "" when the chooser is offered
        std::string copy;  // its bytes, as the archive was given them
    } cases[] = {
        {"gzip of a program", "GAME.BAS.gz", Gzip("GAME.BAS", FiveLineProgramBytes), "GAME.BAS",
         FiveLineProgramBytes},
        {"gzip of a listing", "list.asc.gz", Gzip("list.asc", AsciiListing), "list.asc",
         AsciiListing},
        {"zip of a program with its notes and machine code", "GAME.zip",
         Zip({{"README.TXT", Text}, {"GAME/GAME.BAS", FiveLineProgramBytes}, {"GAME.BIN", Binary}}),
         "GAME/GAME.BAS", FiveLineProgramBytes},
        {"zip of two programs", "TWO.zip",
         Zip({{"GAME.BAS", FiveLineProgramBytes}, {"LIST.ASC", AsciiListing}}), "", ""},
        {"gzip of a disk", "A.DSK.gz", Gzip("A.DSK", Disk(720)), "", ""},
        {"a disk", "A.DSK", Disk(720), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const View copied = c.copy.empty() ? View{} : AsFile("COPY", c.copy);
        AsFile("X.BAS", OtherProgram);
        WriteFile(c.image, c.bytes);
        const qsizetype chosen = dialogs.chooserImages.size();
        Open(c.image);
        if (c.opened.isEmpty()) {
            EXPECT_EQ(dialogs.chooserImages.size(), chosen + 1);
            EXPECT_EQ(Box("FileNameBox"), "X.BAS") << "the chooser was cancelled";
            continue;
        }
        EXPECT_EQ(dialogs.chooserImages.size(), chosen) << "no chooser";
        EXPECT_EQ(Shown(), copied);
        EXPECT_EQ(Box("FileNameBox"), c.image + "::" + c.opened);
        EXPECT_EQ(Window().Opened().Path(), Path(c.image) + "::" + c.opened);
        // F5 reads the same member again, without a chooser either.
        QWidget* focused = Window().focusWidget();
        QTest::keyClick(focused != nullptr ? focused : &Window(), Qt::Key_F5);
        EXPECT_EQ(Shown(), copied);
        EXPECT_EQ(Box("FileNameBox"), c.image + "::" + c.opened);
        EXPECT_EQ(dialogs.chooserImages.size(), chosen);
    }
}

TEST_F(ImageTest, NoticesAboutTheImageAreShownWithItsMembers) {
    // A boot sector without parameters: read as the standard disk of its size.
    std::string disk = Disk(720);
    disk.replace(11, 19, std::string(19, '\0'));
    WriteFile("A.DSK", disk);
    const QString notice =
        "The boot sector holds no usable disk parameters (bytes per sector 0); read as a standard "
        "720 KB disk.";
    OpenFrom("A.DSK", "GAME.BAS");
    EXPECT_EQ(dialogs.chooserNotices, QStringList({notice}));
    EXPECT_EQ(Window().State().ListingText, FiveLineProgramListing);
    // Opened by its name, without the chooser, the notice comes beside the listing.
    Window().Opener().OpenFile(Path("A.DSK::GAME.BAS"));
    EXPECT_EQ(Window().State().ListingText, FiveLineProgramListing);
    EXPECT_EQ(Window().Notice().Text(), notice);
}

}  // namespace
}  // namespace quillon::test
