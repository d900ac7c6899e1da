#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <iterator>
#include <optional>
#include <string_view>

#include "window/WindowFixture.h"
#include "window/app/AnchorLayout.h"
#include "window/app/LogoCanvas.h"
#include "window/app/ViewerApp.h"
#include "window/app/WindowControls.h"
#include "window/app/WindowPlacement.h"

namespace quillon::test {
namespace {

constexpr int LeftTop = AnchorLayout::Left | AnchorLayout::Top;
constexpr int RightTop = AnchorLayout::Right | AnchorLayout::Top;
constexpr int LeftBottom = AnchorLayout::Left | AnchorLayout::Bottom;
constexpr int RightBottom = AnchorLayout::Right | AnchorLayout::Bottom;

struct ControlCase {
    const char* name;
    ControlKind kind;
    const char* text;  // as created
    QRect place;       // at the creation size, 530 x 340
    int anchors;
};

// The window's controls in their order of creation, as the program's table of
// controls describes them; the listing area comes after them.
const ControlCase Controls[] = {
    {"FileLabel", ControlKind::Label, "File:", {6, 8, 21, 15}, LeftTop},
    {"FileNameBox", ControlKind::TextField, "", {30, 5, 120, 21}, LeftTop},
    {"TokenLabel", ControlKind::Label, "Token:", {181, 10, 32, 15}, RightTop},
    {"TokenCombo", ControlKind::ComboBox, "", {219, 5, 100, 20}, RightTop},
    {"ReferenceLabel", ControlKind::Label, "Reference:", {329, 10, 56, 15}, RightTop},
    {"ReferenceCombo", ControlKind::ComboBox, "", {388, 5, 60, 20}, RightTop},
    {"BrowseButton", ControlKind::Button, "..", {152, 4, 20, 23}, LeftTop},
    {"LogoCanvas", ControlKind::Canvas, "", {456, 3, 72, 28}, RightTop},
    {"BytesLabel", ControlKind::Label, "Bytes:", {6, 321, 35, 15}, LeftBottom},
    {"BytesBox", ControlKind::TextField, "", {43, 318, 48, 20}, LeftBottom},
    {"LinesLabel", ControlKind::Label, "Lines:", {104, 321, 28, 15}, LeftBottom},
    {"LinesBox", ControlKind::TextField, "", {138, 318, 47, 20}, LeftBottom},
    {"SaveButton", ControlKind::Button, "Save", {390, 316, 65, 23}, RightBottom},
    {"QuitButton", ControlKind::Button, "Quit", {460, 316, 65, 23}, RightBottom},
    {"WrapCheckbox", ControlKind::CheckBox, "Word Wrap", {200, 320, 110, 16}, LeftBottom},
};

// What a control shows once the window is up and before a file is chosen:
// the file name and the counters are filled in then.
QString ShownAtStart(const ControlCase& c) {
    const std::string_view name = c.name;
    if (name == "FileNameBox") return QStringLiteral("<None>");
    if (name == "BytesBox" || name == "LinesBox") return QStringLiteral("0");
    return QString::fromLatin1(c.text);
}

bool IsKind(QWidget* control, ControlKind kind) {
    switch (kind) {
        case ControlKind::Label: return qobject_cast<QLabel*>(control) != nullptr;
        case ControlKind::TextField: return qobject_cast<QLineEdit*>(control) != nullptr;
        case ControlKind::ComboBox: return qobject_cast<QComboBox*>(control) != nullptr;
        case ControlKind::Button: return qobject_cast<QPushButton*>(control) != nullptr;
        case ControlKind::Canvas: return dynamic_cast<LogoCanvas*>(control) != nullptr;
        case ControlKind::CheckBox: return qobject_cast<QCheckBox*>(control) != nullptr;
    }
    return false;
}

QString TextOf(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* box = qobject_cast<QLineEdit*>(control)) return box->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    return QString();
}

// Where a control is once the window has grown by growth: an edge anchored
// alone follows the window's same edge, two opposite ones stretch it.
QRect Moved(const ControlCase& c, QSize growth) {
    QRect place = c.place;
    const bool left = (c.anchors & AnchorLayout::Left) != 0;
    const bool top = (c.anchors & AnchorLayout::Top) != 0;
    if (c.anchors & AnchorLayout::Right) {
        if (left)
            place.setWidth(place.width() + growth.width());
        else
            place.translate(growth.width(), 0);
    }
    if (c.anchors & AnchorLayout::Bottom) {
        if (top)
            place.setHeight(place.height() + growth.height());
        else
            place.translate(0, growth.height());
    }
    return place;
}

TEST(WindowControlsTable, DescribesEveryControlOnceInItsOrder) {
    ASSERT_EQ(std::size(WindowControls), std::size(Controls));
    for (std::size_t i = 0; i < std::size(Controls); ++i) {
        const WindowControl& made = WindowControls[i];
        const ControlCase& c = Controls[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(made.name, c.name);
        EXPECT_EQ(made.kind, c.kind);
        EXPECT_EQ(made.text, c.text);
        EXPECT_EQ(made.place, c.place);
        EXPECT_EQ(made.anchors, c.anchors);
    }
}

std::string Ini(int x, int y, int w, int h, int wrap) {
    return "[Program]\r\nWindow_X=" + std::to_string(x) + "\r\nWindow_Y=" + std::to_string(y) +
           "\r\nWindow_W=" + std::to_string(w) + "\r\nWindow_H=" + std::to_string(h) +
           "\r\nWordWrap=" + std::to_string(wrap) + "\r\n";
}

using StartupTest = WindowTest;

TEST_F(StartupTest, FirstStartShowsTheEmptyWindowAtTheFirstRunPlace) {
    MainWindow& window = Start();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), StandardTitle());
    EXPECT_EQ(window.geometry(), QRect(710, 290, 530, 340)) << "1920 x 1080 desktop";
    EXPECT_EQ(window.minimumSize(), QSize(530, 340));
    // Written inside LoadPrefs, before the window got its place.
    EXPECT_EQ(ReadFile("Quillon.ini"), Ini(0, 0, 530, 340, 0));

    for (const ControlCase& c : Controls) {
        QWidget* control = Get<QWidget>(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(IsKind(control, c.kind)) << c.name;
        EXPECT_EQ(control->geometry(), c.place) << c.name;
        EXPECT_EQ(TextOf(control), ShownAtStart(c)) << c.name;
    }
    EXPECT_FALSE(Get<QWidget>("SaveButton")->isEnabled());
    EXPECT_FALSE(Get<QCheckBox>("WrapCheckbox")->isChecked());
    for (const char* box : {"FileNameBox", "BytesBox", "LinesBox"})
        EXPECT_TRUE(Get<QLineEdit>(box)->isReadOnly()) << box;
    for (const char* combo : {"TokenCombo", "ReferenceCombo"}) {
        EXPECT_EQ(Get<QComboBox>(combo)->count(), 0) << combo;
        EXPECT_FALSE(Get<QComboBox>(combo)->isEditable()) << combo;
    }

    ListingWidget* listing = Listing();
    ASSERT_NE(listing, nullptr);
    EXPECT_EQ(listing->geometry(), QRect(5, 30, 520, 280));
    EXPECT_TRUE(listing->isReadOnly());
    EXPECT_EQ(listing->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(listing->ShownText(), "");
    EXPECT_EQ(window.State().ListingText, "");
    EXPECT_EQ(window.focusWidget(), listing);
    EXPECT_EQ(listing->font().family(), "Courier New");
    EXPECT_EQ(listing->font().pointSize(), 8);
    EXPECT_TRUE(QFontInfo(listing->font()).fixedPitch());
}

TEST_F(StartupTest, ControlsAreCreatedInTheirOrderWithTheListingLast) {
    MainWindow& window = Start();
    QStringList created;
    for (QObject* child : window.children())
        if (child->isWidgetType()) created << child->objectName();
    QStringList expected;
    for (const ControlCase& c : Controls) expected << c.name;
    // The field of the caret's line, beside the counters, is no control of
    // the table: it takes the room the table leaves.
    expected << "CaretLine"
             << "ListingArea";
    EXPECT_EQ(created, expected);
}

TEST_F(StartupTest, ControlsFollowTheirAnchorsAndTheSizeHasAMinimum) {
    MainWindow& window = Start();
    for (const QSize size : {QSize(800, 600), QSize(531, 900), QSize(530, 340)}) {
        window.resize(size);
        ASSERT_EQ(window.size(), size);
        const QSize growth = size - QSize(530, 340);
        for (const ControlCase& c : Controls)
            EXPECT_EQ(Get<QWidget>(c.name)->geometry(), Moved(c, growth))
                << c.name << " at " << size.width() << " x " << size.height();
        EXPECT_EQ(Listing()->geometry(), QRect(5, 30, size.width() - 10, size.height() - 60));
    }
    window.resize(300, 200);
    EXPECT_EQ(window.size(), QSize(530, 340));
    EXPECT_EQ(Listing()->geometry(), QRect(5, 30, 520, 280));
}

TEST_F(StartupTest, SavedPreferencesPlaceTheWindowAndSetTheWrap) {
    WriteFile("Quillon.ini", "wordwrap=2\nWindow_X=40\nWindow_Y=50\nWindow_W=700\nWindow_H=500\n");
    MainWindow& window = Start();
    EXPECT_EQ(window.geometry(), QRect(40, 50, 700, 500));
    EXPECT_EQ(Listing()->geometry(), QRect(5, 30, 690, 440)) << "stretched with the window";
    EXPECT_TRUE(Get<QCheckBox>("WrapCheckbox")->isChecked()) << "any non-zero Wrap is on";
    EXPECT_EQ(Listing()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(window.Prefs().Wrap, 2);
    EXPECT_EQ(ReadFile("Quillon.ini"),
              "wordwrap=2\nWindow_X=40\nWindow_Y=50\nWindow_W=700\nWindow_H=500\n")
        << "an existing file is not rewritten at start";
}

// The window always opens where it can be seen: a window whose frame lies
// off the screens' free areas is moved, at its size, onto the area nearest
// its stored corner; one whose frame lies on them is placed exactly as stored.
// Where a move puts it is told by the frame, whatever size the window system
// gives the frame.
TEST_F(StartupTest, WindowOpensOnAScreen) {
    const QRect wide(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1280, 1024);
    const QRect left(-1280, 0, 1280, 1024);
    // Along each axis: the stored place, or the frame against the area's start or end.
    enum class At { Stored, Start, End };
    struct Case {
        const char* name;
        QSize desktop;
        QList<QRect> screens;
        std::optional<std::string> prefs;  // nothing: the first run
        QRect stored;                      // the client area the preferences give
        QRect area;                        // the area the window ends on
        At x, y;
    };
    const Case cases[] = {
        {"fits",
         {1920, 1080},
         {wide},
         Ini(40, 50, 700, 500, 0),
         {40, 50, 700, 500},
         wide,
         At::Stored,
         At::Stored},
        {"fits near the bottom-right corner",
         {1920, 1080},
         {wide},
         Ini(1380, 730, 530, 340, 0),
         {1380, 730, 530, 340},
         wide,
         At::Stored,
         At::Stored},
        {"stored on a larger monitor",
         {1280, 1024},
         {{0, 0, 1280, 1024}},
         Ini(2500, 100, 530, 340, 0),
         {2500, 100, 530, 340},
         {0, 0, 1280, 1024},
         At::End,
         At::Stored},
        {"first run on a scaled small desktop",
         {640, 450},
         {{0, 0, 640, 450}},
         std::nullopt,
         {70, -25, 530, 340},
         {0, 0, 640, 450},
         At::Stored,
         At::Start},
        {"on the second screen",
         {1920, 1080},
         {wide, right},
         Ini(2500, 100, 600, 400, 0),
         {2500, 100, 600, 400},
         right,
         At::Stored,
         At::Stored},
        {"across both screens",
         {1920, 1080},
         {wide, right},
         Ini(1700, 100, 600, 400, 0),
         {1700, 100, 600, 400},
         wide.united(right),
         At::Stored,
         At::Stored},
        {"beyond the second screen",
         {1920, 1080},
         {wide, right},
         Ini(3300, 900, 600, 400, 0),
         {3300, 900, 600, 400},
         right,
         At::End,
         At::End},
        {"nearest is the screen on the left",
         {1920, 1080},
         {wide, left},
         Ini(-600, -400, 530, 340, 0),
         {-600, -400, 530, 340},
         left,
         At::Stored,
         At::Start},
        {"under a top panel",
         {1920, 1080},
         {{0, 32, 1920, 1048}},
         Ini(100, 10, 530, 340, 0),
         {100, 10, 530, 340},
         {0, 32, 1920, 1048},
         At::Stored,
         At::Start},
        {"larger than the screen is cut to it",
         {1920, 1080},
         {{64, 0, 1856, 1080}},
         Ini(-50, 200, 3000, 2000, 0),
         {-50, 200, 3000, 2000},
         {64, 0, 1856, 1080},
         At::Start,
         At::Start},
        {"a height no screen has",
         {1920, 1080},
         {wide},
         Ini(100, 100, 600, 2147483647, 0),
         {100, 100, 600, QWIDGETSIZE_MAX},
         wide,
         At::Stored,
         At::Start},
        {"below the minimum size",
         {1920, 1080},
         {wide},
         Ini(1800, 300, 100, 50, 0),
         {1800, 300, 530, 340},
         wide,
         At::End,
         At::Stored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(Path("Quillon.ini"));
        if (c.prefs) WriteFile("Quillon.ini", *c.prefs);
        dialogs.desktop = c.desktop;
        dialogs.screens = c.screens;
        MainWindow& window = Start();
        const QRect shown = window.geometry();
        const QRect frame = window.frameGeometry();
        // Moved at its size where it fits the area, else cut to the area.
        const QMargins margins = FrameMargins(window);
        const QSize fitting = c.area.size().shrunkBy(margins);
        EXPECT_EQ(shown.size(), PlaceableShape(TPrefs{0, 0, c.stored.width(), c.stored.height()})
                                    .size()
                                    .boundedTo(fitting)
                                    .expandedTo(window.minimumSize()));
        switch (c.x) {
            case At::Stored: EXPECT_EQ(shown.x(), c.stored.x()); break;
            case At::Start: EXPECT_EQ(frame.left(), c.area.left()); break;
            case At::End: EXPECT_EQ(frame.right(), c.area.right()); break;
        }
        switch (c.y) {
            case At::Stored: EXPECT_EQ(shown.y(), c.stored.y()); break;
            case At::Start: EXPECT_EQ(frame.top(), c.area.top()); break;
            case At::End: EXPECT_EQ(frame.bottom(), c.area.bottom()); break;
        }
        if (frame.width() <= c.area.width() && frame.height() <= c.area.height()) {
            EXPECT_TRUE(c.area.contains(frame));
        }
        // The file keeps the place the window had at the end.
        window.SavePrefs();
        EXPECT_EQ(ReadFile("Quillon.ini"),
                  Ini(shown.x(), shown.y(), shown.width(), shown.height(), 0));
        Stop();
    }
}

// On the real screen: an X window manager frames the window only once it is
// mapped, and the frame it adds (the title bar with the close box) must be on
// the screen as well, however the desktop is scaled (the QT_SCALE_FACTOR=2
// run) and with no manager at all (no frame). The file keeps the client area.
TEST_F(StartupTest, TheWholeFrameIsOnTheScreenOnceTheWindowIsFramed) {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) areas << screen->availableGeometry();
    ASSERT_FALSE(areas.isEmpty());
    const QRect area = areas.first();
    dialogs.desktop = QGuiApplication::primaryScreen()->size();
    dialogs.screens = areas;
    const struct {
        const char* name;
        QRect stored;
    } cases[] = {
        {"the title bar above the top edge", {area.x() + 100, area.y() + 10, 530, 340}},
        {"the client area at the top-left corner", {area.x(), area.y(), 530, 340}},
        {"saved 900 x 700", {area.x() + 40, area.y() + 30, 900, 700}},
        {"larger than the screen", {area.x(), area.y(), area.width() + 200, area.height() + 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("Quillon.ini",
                  Ini(c.stored.x(), c.stored.y(), c.stored.width(), c.stored.height(), 0));
        MainWindow& window = Start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The frame is known a moment after the window is mapped, and the
        // window is moved once it is.
        const bool onScreen =
            QTest::qWaitFor([&] { return area.contains(window.frameGeometry()); }, 2000);
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(onScreen) << "frame " << frame.x() << "," << frame.y() << " " << frame.width()
                              << "x" << frame.height() << " on " << area.width() << "x"
                              << area.height();
        EXPECT_GE(window.width(), window.minimumWidth());
        window.SavePrefs();
        const QRect client = window.geometry();
        EXPECT_EQ(ReadFile("Quillon.ini"),
                  Ini(client.x(), client.y(), client.width(), client.height(), 0))
            << "the file keeps the client area";
        Stop();
    }
}

// The move itself, with a frame of a title bar and thin borders around the
// client area.
TEST(OnScreen, MovesTheFrameOntoTheNearestArea) {
    const QMargins frame(4, 30, 4, 4);
    const QRect screen(0, 0, 1920, 1080);
    const QRect second(1920, 0, 1280, 1024);
    struct Case {
        const char* name;
        QRect client;
        QList<QRect> screens;
        QRect placed;
    };
    const Case cases[] = {
        {"no screens known", {5000, 5000, 530, 340}, {}, {5000, 5000, 530, 340}},
        {"frame on the screen", {4, 30, 530, 340}, {screen}, {4, 30, 530, 340}},
        {"title bar above the screen", {100, 10, 530, 340}, {screen}, {100, 30, 530, 340}},
        {"border past the right edge", {1390, 100, 530, 340}, {screen}, {1386, 100, 530, 340}},
        {"frame larger than the screen", {500, 500, 2000, 1200}, {screen}, {4, 30, 1912, 1046}},
        {"wider than the screen", {500, 500, 2000, 300}, {screen}, {4, 500, 1912, 300}},
        {"the largest size a file can give",
         {0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX},
         {screen, second},
         {4, 30, 1912, 1046}},
        {"nearest to the corner", {3500, 100, 530, 340}, {screen, second}, {2666, 100, 530, 340}},
        {"between the screens' bottoms",
         {2000, 1030, 530, 340},
         {screen, second},
         {2000, 680, 530, 340}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OnScreen(c.client, frame, c.screens), c.placed);
    }
}

TEST_F(StartupTest, EmptyPreferencesFileGivesTheMinimumSize) {
    WriteFile("Quillon.ini", "");
    MainWindow& window = Start();
    EXPECT_EQ(window.Prefs(), TPrefs{});
    // Placed at (0, 0) and 0 x 0, where the minimum size takes over (the
    // system may move a window whose frame would leave the screen).
    EXPECT_EQ(window.size(), QSize(530, 340));
    EXPECT_EQ(ReadFile("Quillon.ini"), "");
}

TEST_F(StartupTest, EnterPressesBrowseUnlessTheFocusTakesItAndEscapePressesQuit) {
    MainWindow& window = Start();
    QTest::keyClick(Listing(), Qt::Key_Return);
    EXPECT_EQ(dialogs.openCalls, 1) << "the read-only listing leaves Enter to the window";
    auto* wrap = Get<QCheckBox>("WrapCheckbox");
    wrap->setFocus();
    QTest::keyClick(wrap, Qt::Key_Return);
    EXPECT_EQ(dialogs.openCalls, 2);
    EXPECT_FALSE(window.QuitRequested());
    QTest::keyClick(Get<QLineEdit>("FileNameBox"), Qt::Key_Escape);
    EXPECT_TRUE(window.QuitRequested());
}

class ShutdownTest : public WindowTest {
  protected:
    // Started and shown on the screen: an X window manager answers the
    // mapping with the first size a moment later, and an answer that came
    // after a test's own setGeometry would undo it.
    MainWindow& StartShown() {
        MainWindow& window = Start();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window;
    }
    // Runs the event loop until action ends it, as the program does.
    int RunUntil(std::function<void()> action) {
        QTimer::singleShot(0, &Window(), std::move(action));
        return RunEventLoop(Window());
    }
};

TEST_F(ShutdownTest, QuitWritesTheWindowShapeAndTheWrap) {
    MainWindow& window = StartShown();
    window.setGeometry(120, 80, 600, 400);
    Get<QCheckBox>("WrapCheckbox")->click();
    EXPECT_EQ(RunUntil([this] { Get<QPushButton>("QuitButton")->click(); }), 0);
    EXPECT_TRUE(window.QuitRequested());
    EXPECT_EQ(ReadFile("Quillon.ini"), Ini(120, 80, 600, 400, 1));
}

TEST_F(ShutdownTest, CloseBoxDoesWhatQuitDoes) {
    MainWindow& window = StartShown();
    window.setGeometry(30, 40, 640, 480);
    EXPECT_EQ(RunUntil([&window] { window.close(); }), 0);
    EXPECT_TRUE(window.QuitRequested());
    EXPECT_EQ(ReadFile("Quillon.ini"), Ini(30, 40, 640, 480, 0));
}

TEST_F(ShutdownTest, FirstRunEndsWithTheFinalShapeInTheFile) {
    MainWindow& window = Start();
    EXPECT_EQ(RunUntil([&window] { window.close(); }), 0);
    EXPECT_EQ(ReadFile("Quillon.ini"), Ini(710, 290, 530, 340, 0));
}

// A file with later choices read by this version, and written back with them
// after the six lines; the defaults alone give the six lines (above).
TEST_F(ShutdownTest, LaterChoicesAreReadAndWrittenBackAfterTheSixLines) {
    WriteFile("Quillon.ini", Ini(120, 80, 600, 400, 0) + "zoom=2\r\ncolours=0\r\n");
    MainWindow& window = Start();
    EXPECT_EQ(window.Prefs(), (TPrefs{120, 80, 600, 400, 0, 0, 2}));
    EXPECT_EQ(RunUntil([&window] { window.close(); }), 0);
    EXPECT_EQ(ReadFile("Quillon.ini"), Ini(120, 80, 600, 400, 0) + "Colours=0\r\nZoom=2\r\n");
}

TEST_F(ShutdownTest, MinimisedWindowWritesTheShapeFromBefore) {
    MainWindow& window = StartShown();
    window.setGeometry(120, 80, 600, 400);
    window.showMinimized();
    // Some systems park a minimised window far away; that is not its shape.
    window.setGeometry(-32000, -32000, 530, 340);
    EXPECT_EQ(RunUntil([&window] { window.close(); }), 0);
    EXPECT_EQ(ReadFile("Quillon.ini"), Ini(120, 80, 600, 400, 0));
}

}  // namespace
}  // namespace quillon::test
