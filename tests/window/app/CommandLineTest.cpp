// `quillon FILE`: the argument, where it is taken from, and the window opening it.
#include <QCommandLineParser>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include "support/CassetteBytes.h"
#include "support/FiveLineProgram.h"
#include "window/WindowFixture.h"
#include "window/app/CommandLine.h"

namespace quillon::test {
namespace {

class CommandLineTest : public WindowTest {
  protected:
    // The FILE of a command line started in startDir, or "<error>" when
    // the line is refused.
    static QString FileOf(const QStringList& arguments, const QString& startDir) {
        QCommandLineParser parser;
        DescribeCommandLine(parser);
        if (!parser.parse(QStringList{QStringLiteral("quillon")} + arguments))
            return QStringLiteral("<error>");
        return FileArgument(parser, startDir);
    }
};

TEST_F(CommandLineTest, FileIsTakenFromTheStartDirectory) {
    const struct {
        QStringList arguments;
        QString file;
    } cases[] = {
        {{}, ""},
        {{"GAME.BAS"}, "/home/u/msx/GAME.BAS"},
        {{"disk/game.bas"}, "/home/u/msx/disk/game.bas"},
        {{"../A.ASC"}, "/home/u/A.ASC"},
        {{"/tmp/B.BAS"}, "/tmp/B.BAS"},
        {{"--", "-odd name.bas"}, "/home/u/msx/-odd name.bas"},
        // Of IMAGE::NAME only the image is a path; the name is looked up in it.
        {{"disk/a.dsk::games/x.bas"}, "/home/u/msx/disk/a.dsk::games/x.bas"},
        {{"../ALL.zip::D.DSK::G.BAS"}, "/home/u/ALL.zip::D.DSK::G.BAS"},
        {{"A.DSK::SUB/../X"}, "/home/u/msx/A.DSK::SUB/../X"},
        {{"--no-such-option"}, "<error>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileOf(c.arguments, "/home/u/msx"), c.file)
            << c.arguments.join(' ').toStdString();
}

TEST_F(CommandLineTest, HelpAndVersionAreOptions) {
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    ASSERT_TRUE(parser.parse({"quillon", "--help"}));
    EXPECT_TRUE(parser.isSet("help"));
    ASSERT_TRUE(parser.parse({"quillon", "--version", "X.BAS"}));
    EXPECT_TRUE(parser.isSet("version"));
    EXPECT_TRUE(parser.helpText().contains("[FILE]"));
    EXPECT_TRUE(parser.helpText().contains("C-BIOS")) << "the MSX font's credit";
    EXPECT_TRUE(parser.helpText().contains("BSD-2-Clause"));
}

TEST_F(CommandLineTest, OnlyHelpOrVersionNeedsNoDisplay) {
    const struct {
        std::vector<const char*> argv;
        bool textOnly;
    } cases[] = {
        {{"quillon"}, false},
        {{"quillon", "--help"}, true},
        {{"quillon", "-h"}, true},
        {{"quillon", "--version"}, true},
        {{"quillon", "-v", "--help-all"}, true},
        {{"quillon", "--version", "X.BAS"}, false},
        {{"quillon", "-platform", "xcb", "--version"}, false},
        {{"quillon", "X.BAS"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AsksOnlyHelpOrVersion(static_cast<int>(c.argv.size()), c.argv.data()), c.textOnly)
            << c.argv.back();
}

TEST_F(CommandLineTest, FirstDialogStartsWhereTheProgramWasStartedUnlessThatIsItsOwnDirectory) {
    ASSERT_TRUE(QDir(Path("")).mkpath("bin"));
    ASSERT_TRUE(QDir(Path("")).mkpath("work"));
    const QString home = Path("home");
    const struct {
        QString start;
        QString expected;
    } cases[] = {
        {Path("work"), Path("work")}, {Path("bin"), home}, {Path("bin/"), home},
        {Path("work/../bin"), home},  // the same directory by another name
        {Path("gone"), home},         {"", home},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstDialogDirectory(c.start, Path("bin"), home), c.expected)
            << c.start.toStdString();
}

TEST_F(CommandLineTest, WindowOpensTheFileOnceItIsShown) {
    ASSERT_TRUE(QDir(Path("")).mkpath("msx"));
    WriteFile("msx/X.BAS", FiveLineProgramBytes);
    const QString file = FileOf({"msx/X.BAS"}, Path(""));
    ASSERT_EQ(file, Path("msx/X.BAS"));

    MainWindow& window = StartActive();
    window.Opener().OpenFileLater(file);
    EXPECT_EQ(window.State().ListingText, "") << "not before the event loop runs";
    QTRY_COMPARE(window.State().ListingText, FiveLineProgramListing);
    EXPECT_EQ(Get<QLineEdit>("FileNameBox")->text(), "X.BAS");
    EXPECT_EQ(dialogs.openCalls, 0);
    Get<QPushButton>("BrowseButton")->click();
    EXPECT_EQ(dialogs.openStarts, QStringList({Path("msx")})) << "as a file chosen in the dialog";
}

TEST_F(CommandLineTest, WindowOpensAMemberOfAnImage) {
    ASSERT_TRUE(QDir(Path("")).mkpath("msx"));
    Cassette tape;
    tape.Header('\xD3', "GAME").Block(TapeProgram(FiveLineProgramBytes));
    WriteFile("msx/T.CAS", tape.Bytes());
    const QString file = FileOf({"msx/T.CAS::game"}, Path(""));
    ASSERT_EQ(file, Path("msx/T.CAS") + "::game");

    MainWindow& window = StartActive();
    window.Opener().OpenFileLater(file);
    QTRY_COMPARE(window.State().ListingText, FiveLineProgramListing);
    EXPECT_EQ(Get<QLineEdit>("FileNameBox")->text(), "T.CAS::game");
    EXPECT_TRUE(dialogs.chooserImages.isEmpty()) << "the member is named: nothing to choose";
    Get<QPushButton>("BrowseButton")->click();
    EXPECT_EQ(dialogs.openStarts, QStringList({Path("msx")})) << "where the image is";
}

TEST_F(CommandLineTest, FileWhoseNameHoldsTwoColonsIsThatFile) {
    WriteFile("A::B.BAS", FiveLineProgramBytes);
    MainWindow& window = StartActive();
    window.Opener().OpenFileLater(FileOf({"A::B.BAS"}, Path("")));
    QTRY_COMPARE(window.State().ListingText, FiveLineProgramListing);
    EXPECT_EQ(Get<QLineEdit>("FileNameBox")->text(), "A::B.BAS");
}

TEST_F(CommandLineTest, FileThatCannotBeOpenedShowsTheLoadersMessage) {
    MainWindow& window = StartActive();
    window.Opener().OpenFileLater(FileOf({"GONE.ASC"}, Path("")));
    QTRY_COMPARE(Listing()->ShownText(), std::string("Error opening Input file!\n"));
    EXPECT_TRUE(Get<QWidget>("SaveButton")->isEnabled()) << "as after the dialog";
}

}  // namespace
}  // namespace quillon::test
