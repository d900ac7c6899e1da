#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "WindowFixture.h"
#include "window/PrefsLocation.h"

namespace quillon::test {
namespace {

struct LocationCase {
    const char* name;
    bool fileBeside;      // a Quillon.ini already beside the program
    bool fileWritable;    // ... that may be written
    bool folderWritable;  // the program's directory may be written
    bool keptBeside;
};

// A failing case names itself rather than showing its bytes.
void PrintTo(const LocationCase& c, std::ostream* os) {
    *os << c.name;
}

class ChoosePrefsFileTest : public WindowTest, public testing::WithParamInterface<LocationCase> {
  protected:
    QString ProgramDir() const { return Path("bin"); }
    QString ConfigDir() const { return Path("home/.config/Quillon"); }
};

TEST_P(ChoosePrefsFileTest, KeepsTheFileBesideTheProgramOnlyWhereItCanBeWritten) {
    const LocationCase& c = GetParam();
    ASSERT_TRUE(QDir().mkpath(ProgramDir()));
    const QString beside = Path("bin/Quillon.ini");
    if (c.fileBeside) WriteFile("bin/Quillon.ini", "WordWrap=1\r\n");
    QSet<QString> writable;
    if (c.fileWritable) writable << beside;
    if (c.folderWritable) writable << ProgramDir();

    const QString chosen = ChoosePrefsFile(
        ProgramDir(), ConfigDir(), [&](const QString& path) { return writable.contains(path); });
    EXPECT_EQ(chosen, c.keptBeside ? beside : Path("home/.config/Quillon/Quillon.ini"));
    EXPECT_EQ(QFileInfo(ConfigDir()).isDir(), !c.keptBeside)
        << "the configuration directory is made when it is used, and only then";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChoosePrefsFileTest,
    testing::Values(LocationCase{"WritableFolderWithoutAFile", false, false, true, true},
                    LocationCase{"ReadOnlyFolderWithoutAFile", false, false, false, false},
                    LocationCase{"WritableFileInAReadOnlyFolder", true, true, false, true},
                    LocationCase{"ReadOnlyFileInAWritableFolder", true, false, true, false},
                    LocationCase{"ReadOnlyFileAndFolder", true, false, false, false}),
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
