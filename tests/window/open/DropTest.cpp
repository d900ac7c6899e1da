#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include <functional>

#include "support/CassetteBytes.h"
#include "support/FiveLineProgram.h"
#include "window/WindowFixture.h"

namespace quillon::test {
namespace {

constexpr Qt::DropActions CopyOrMove = Qt::CopyAction | Qt::MoveAction;

class DropTest : public WindowTest {
  protected:
    // Where Qt delivers a drag over pos: the innermost widget there that
    // accepts drops, or none.
    QWidget* DropTarget(QPoint pos) {
        QWidget* widget = Window().childAt(pos);
        if (widget == nullptr) widget = &Window();
        while (widget != nullptr && !widget->acceptDrops()) widget = widget->parentWidget();
        return widget;
    }
    QPoint CentreOf(const char* control) {
        QWidget* widget = Get<QWidget>(control);
        return widget->mapTo(&Window(), widget->rect().center());
    }

    // Drags data over pos with the source offering actions and, when the
    // drag is accepted, drops it there; what the drag answered.
    struct Answer {
        bool accepted = false;
        Qt::DropAction action = Qt::IgnoreAction;
    };
    Answer Drop(const QMimeData& data, QPoint pos, Qt::DropActions actions = CopyOrMove) {
        QWidget* target = DropTarget(pos);
        if (target == nullptr) return {};
        const QPoint local = target->mapFrom(&Window(), pos);
        QDragEnterEvent enter(local, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return {};
        QDropEvent drop(local, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        QCoreApplication::sendPostedEvents();
        return {drop.isAccepted(), drop.dropAction()};
    }
    QPoint OverListing() { return Listing()->mapTo(&Window(), Listing()->rect().center()); }

    static std::unique_ptr<QMimeData> Files(const QStringList& paths) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
        data->setUrls(urls);
        return data;
    }
    QString Text(const char* box) { return Get<QLineEdit>(box)->text(); }
};

TEST_F(DropTest, DroppedFileIsOpenedAsTheBrowseButtonOpensIt) {
    MainWindow& window = Start();
    WriteFile("A.ASC", "10 CLS\n");
    Open("A.ASC");
    WriteFile("X.BAS", FiveLineProgramBytes);
    // File managers send the path as text too.
    std::unique_ptr<QMimeData> data = Files({Path("X.BAS")});
    data->setText(Path("X.BAS"));

    const Answer answer = Drop(*data, OverListing());
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.action, Qt::CopyAction) << "never a move: the source keeps its file";
    EXPECT_EQ(dialogs.openCalls, 1) << "only the earlier open asked";
    EXPECT_EQ(window.State().CurrentFile.path, QFile::encodeName(Path("X.BAS")).toStdString());
    EXPECT_EQ(window.State().ListingText, FiveLineProgramListing);
    EXPECT_EQ(Listing()->ShownText(), FiveLineProgramListing);
    EXPECT_EQ(Text("FileNameBox"), "X.BAS");
    EXPECT_EQ(Text("BytesBox"), "103");
    EXPECT_EQ(Text("LinesBox"), "5");
    auto* tokens = Get<QComboBox>("TokenCombo");
    EXPECT_EQ(Items(tokens), QStringList({"01 : LEFT$", "84 : DATA", "89 : GOTO", "8B : IF",
                                          "91 : PRINT", "DA : THEN", "EE : >", "EF : ="}));
    EXPECT_EQ(tokens->currentIndex(), -1);
    EXPECT_TRUE(Get<QWidget>("SaveButton")->isEnabled());
    EXPECT_EQ(window.focusWidget(), Listing());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the default pointer is back";
}

TEST_F(DropTest, DroppedImageOffersItsMembers) {
    MainWindow& window = Start();
    Cassette tape;
    tape.Header('\xEA', "LIST").AsciiBlocks("10 CLS\r\n");
    tape.Header('\xD3', "GAME").Block(TapeProgram(FiveLineProgramBytes));
    WriteFile("T.CAS", tape.Bytes());
    dialogs.memberAnswers << "GAME";
    EXPECT_TRUE(Drop(*Files({Path("T.CAS")}), OverListing()).accepted);
    EXPECT_EQ(dialogs.chooserImages, QStringList({"T.CAS"}));
    EXPECT_EQ(dialogs.chooserRows.size(), 2);
    EXPECT_EQ(window.State().ListingText, FiveLineProgramListing);
    EXPECT_EQ(Text("FileNameBox"), "T.CAS::GAME");
    EXPECT_EQ(dialogs.openCalls, 0);
}

// A drop is told its kind as an opened file is: by content first, then by name.
TEST_F(DropTest, DroppedFileIsToldItsKindByItsContent) {
    MainWindow& window = Start();
    struct Case {
        const char* name;
        std::string bytes;
        std::string shown;
    };
    const Case cases[] = {
        {"LISTING.BAS", "10 CLS\r\n", "10 CLS\n"},
        {"NPLAYER.PRG", FiveLineProgramBytes, FiveLineProgramListing},
        {"NOTES.BAS", "CLS\r\n", "File is not an MSX-BASIC file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.name, c.bytes);
        EXPECT_TRUE(Drop(*Files({Path(c.name)}), OverListing()).accepted);
        EXPECT_EQ(Listing()->ShownText(), c.shown);
    }
    EXPECT_EQ(window.State().ListingText, FiveLineProgramListing);
}

TEST_F(DropTest, EveryPartOfTheWindowTakesTheDrop) {
    MainWindow& window = Start();
    const std::pair<const char*, QPoint> places[] = {
        {"listing", OverListing()},          {"file name box", CentreOf("FileNameBox")},
        {"bytes box", CentreOf("BytesBox")}, {"token list", CentreOf("TokenCombo")},
        {"logo", CentreOf("LogoCanvas")},    {"between the controls", QPoint(520, 320)},
    };
    for (const auto& [name, pos] : places) EXPECT_EQ(DropTarget(pos), &window) << name;

    // The word-wrap switch puts a new listing area in place.
    Get<QCheckBox>("WrapCheckbox")->click();
    WriteFile("X.BAS", FiveLineProgramBytes);
    EXPECT_TRUE(Drop(*Files({Path("X.BAS")}), OverListing()).accepted);
    EXPECT_EQ(window.State().ListingText, FiveLineProgramListing);
}

TEST_F(DropTest, AnythingButOneLocalFileIsIgnored) {
    MainWindow& window = Start();
    WriteFile("X.BAS", FiveLineProgramBytes);
    WriteFile("Y.BAS", FiveLineProgramBytes);
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QMimeData>()> data;
        Qt::DropActions actions = CopyOrMove;
    };
    const Case cases[] = {
        {"text",
         [] {
             auto data = std::make_unique<QMimeData>();
             data->setText("10 PRINT \"HI\"");
             return data;
         }},
        {"remote file",
         [] {
             auto data = std::make_unique<QMimeData>();
             data->setUrls({QUrl("https://example.invalid/X.BAS")});
             return data;
         }},
        {"two files",
         [this] {
             return Files({Path("X.BAS"), Path("Y.BAS")});
         }},
        {"folder", [this] { return Files({Path("")}); }},
        {"missing file", [this] { return Files({Path("GONE.BAS")}); }},
        {"file that may only be moved", [this] { return Files({Path("X.BAS")}); }, Qt::MoveAction},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<QMimeData> data = c.data();
        EXPECT_FALSE(Drop(*data, OverListing(), c.actions).accepted) << c.name;
        // Had the system dropped it all the same, the window would refuse it.
        QDropEvent drop(QPoint(10, 40), c.actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(drop.isAccepted()) << c.name;
        EXPECT_EQ(window.State().CurrentFile.path, "") << c.name;
        EXPECT_EQ(Text("FileNameBox"), "<None>") << c.name;
        EXPECT_FALSE(Get<QWidget>("SaveButton")->isEnabled()) << c.name;
    }
}

}  // namespace
}  // namespace quillon::test
