#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "window/WindowFixture.h"
#include "window/app/PrefsLocation.h"

namespace quillon::test {
namespace {

struct LocationCase {
    const char* name;
    const char* programDir;  // under the test's directory
    bool installed;          // share/applications/quillon.desktop beside the program's bin
    bool fileBeside;         // a Quillon.ini already beside the program
    bool fileWritable;       // ... that may be written
    bool folderWritable;     // the program's directory may be written
    bool keptBeside;
};

// A failing case names itself rather than showing its bytes.
void PrintTo(const LocationCase& c, std::ostream* os) {
    *os << c.name;
}

class ChoosePrefsFileTest : public WindowTest, public testing::WithParamInterface<LocationCase> {
  protected:
    QString ConfigDir() const { return Path("home/.config/Quillon"); }
};

TEST_P(ChoosePrefsFileTest, KeepsTheFileBesideTheProgramOnlyWhereItCanBeWritten) {
    const LocationCase& c = GetParam();
    const QString programDir = Path(QLatin1String(c.programDir));
    ASSERT_TRUE(QDir().mkpath(programDir));
    if (c.installed) {
        ASSERT_TRUE(QDir().mkpath(Path("share/applications")));
        WriteFile("share/applications/quillon.desktop", "[Desktop Entry]\n");
    }
    const QString beside = QDir(programDir).filePath("Quillon.ini");
    if (c.fileBeside) WriteFile(QDir(Path("")).relativeFilePath(beside), "WordWrap=1\r\n");
    QSet<QString> writable;
    if (c.fileWritable) writable << beside;
    if (c.folderWritable) writable << programDir;

    const QString chosen = ChoosePrefsFile(
        programDir, ConfigDir(), [&](const QString& path) { return writable.contains(path); });
    EXPECT_EQ(chosen.toStdString(),
              (c.keptBeside ? beside : Path("home/.config/Quillon/Quillon.ini")).toStdString());
    EXPECT_EQ(QFileInfo(ConfigDir()).isDir(), !c.keptBeside)
        << "the configuration directory is made when it is used, and only then";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChoosePrefsFileTest,
    testing::Values(
        LocationCase{"WritableFolderWithoutAFile", "bin", false, false, false, true, true},
        LocationCase{"ReadOnlyFolderWithoutAFile", "bin", false, false, false, false, false},
        LocationCase{"WritableFileInAWritableFolder", "bin", false, true, true, true, true},
        // The file is replaced by a complete new one, which the folder must take.
        LocationCase{"WritableFileInAReadOnlyFolder", "bin", false, true, true, false, false},
        LocationCase{"ReadOnlyFileInAWritableFolder", "bin", false, true, false, true, false},
        LocationCase{"ReadOnlyFileAndFolder", "bin", false, true, false, false, false},
        // Installed under a prefix: never in PREFIX/bin, even where it could
        // be written (as root can), nor where a file was left there before.
        LocationCase{"InstalledInAWritablePrefix", "bin", true, false, false, true, false},
        LocationCase{"InstalledWithAFileLeftInBin", "bin", true, true, true, true, false},
        LocationCase{"InstalledInAReadOnlyPrefix", "bin", true, false, false, false, false},
        // A menu entry beside a folder that is not a prefix's bin says nothing.
        LocationCase{"BuildFolderBesideAShareFolder", "build", true, false, false, true, true}),
    [](const testing::TestParamInfo<LocationCase>& row) { return row.param.name; });

using PrefsLocationTest = WindowTest;

TEST_F(PrefsLocationTest, WithoutAConfigurationDirectoryTheFileStaysBeside) {
    ASSERT_TRUE(QDir().mkpath(Path("bin")));
    const QString chosen =
        ChoosePrefsFile(Path("bin"), QString(), [](const QString&) { return false; });
    EXPECT_EQ(chosen, Path("bin/Quillon.ini"));
}

TEST_F(PrefsLocationTest, TheSystemsCheckKeepsItBesideInAFolderOfOurs) {
    ASSERT_TRUE(QDir().mkpath(Path("bin")));
    EXPECT_EQ(ChoosePrefsFile(Path("bin"), Path("config")), Path("bin/Quillon.ini"));
    EXPECT_FALSE(Exists("config"));
}

TEST_F(PrefsLocationTest, PreferencesInTheConfigurationFileLastFromRunToRun) {
    ASSERT_TRUE(QDir().mkpath(Path("config")));
    const std::string file = QFile::encodeName(Path("config/Quillon.ini")).toStdString();
    MainWindow& first = Start(file);
    EXPECT_EQ(ReadFile("config/Quillon.ini"),
              "[Program]\r\nWindow_X=0\r\nWindow_Y=0\r\nWindow_W=530\r\nWindow_H=340\r\n"
              "WordWrap=0\r\n")
        << "a first run writes the file at once";
    first.setGeometry(70, 60, 640, 420);
    Get<QCheckBox>("WrapCheckbox")->click();
    first.SavePrefs();
    Stop();
    EXPECT_FALSE(Exists("Quillon.ini")) << "nothing is written in the working directory";

    MainWindow& second = Start(file);
    EXPECT_EQ(second.geometry(), QRect(70, 60, 640, 420));
    EXPECT_TRUE(Get<QCheckBox>("WrapCheckbox")->isChecked());
}

}  // namespace
}  // namespace quillon::test
