// The viewer's own costs, headless: opening a file through the dialog seam
// until the listing is shown and the Token list filled, the wrap switch,
// navigation on a 300,000-line listing and start-up. Each one that shows a
// listing is held against a bare QPlainTextEdit::setPlainText of the same
// text, and printed as a ratio to it ("x_floor").
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "ProgramGenerator.h"
#include "ReferenceLoaders.h"
#include "charset/CharacterSet.h"
#include "charset/Utf16Listing.h"
#include "charset/Utf8ListingConversion.h"
#include "support/FakeDialogs.h"
#include "window/app/MainWindow.h"
#include "window/open/LoadController.h"
#include "window/options/ViewOptions.h"
#include "window/pane/ListingWidget.h"
#include "window/references/CrossReferenceController.h"

extern char** environ;

namespace {

using namespace quillon;
using Clock = std::chrono::steady_clock;

constexpr int LongLines = 300000;
constexpr std::size_t LongBytes = 12 << 20;

// The generated files, and the listings and token lists the straightforward
// loaders give for them.
struct Inputs {
    QTemporaryDir dir;
    QString longAscii, game, empty;
    bench::LoadResult longResult, gameResult;

    Inputs() {
        bench::ReferenceLoaders reference;
        const std::string ascii = bench::AsciiListingOfLines(LongLines, LongBytes);
        const std::string basic = bench::TokenizedProgram(30 << 10);
        longAscii = Write("LONG.ASC", ascii);
        game = Write("GAME.BAS", basic);
        empty = Write("EMPTY.ASC", "");
        longResult = reference.LoadAscii(ascii);
        gameResult = reference.Decode(basic);
    }
    QString Write(const char* name, const std::string& bytes) const {
        const QString path = dir.filePath(QLatin1String(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) std::abort();
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }
};

const Inputs& Files() {
    static const Inputs inputs;
    return inputs;
}

// A started window and the means to open a file in it as the user does.
// A listing as the pane shows it, in the set the viewer starts with.
std::string ShownUtf8(const std::string& listing) {
    return ListingAsUtf8(listing, DefaultCharacterSet);
}
QString ShownQString(const std::string& listing) {
    const std::u16string shown = ShowListing(listing, DefaultCharacterSet).text;
    return QString::fromUtf16(shown.data(), static_cast<qsizetype>(shown.size()));
}

struct Viewer {
    test::FakeDialogs dialogs;
    std::unique_ptr<MainWindow> window;

    Viewer() : window(std::make_unique<MainWindow>(dialogs)) {
        window->InitWindow();
        QApplication::processEvents();
    }
    void Open(const QString& path) {
        dialogs.openAnswers << path;
        window->findChild<QPushButton*>(QStringLiteral("BrowseButton"))->click();
    }
    QComboBox* Combo(const char* name) const {
        return window->findChild<QComboBox*>(QLatin1String(name));
    }
    // The listing shown and kept, and the Token list, as the reference has them.
    std::string Mismatch(const bench::LoadResult& expected) const {
        if (window->Listing()->ShownText() != ShownUtf8(expected.listing)) return "shown listing";
        const std::string difference =
            bench::Difference(expected, window->State().ListingText, window->State().Keywords);
        if (!difference.empty()) return difference;
        int used = 0;
        for (const std::string& ref : expected.refs) used += ref.empty() ? 0 : 1;
        if (Combo("TokenCombo")->count() != used) return "token list";
        return "";
    }
};

std::map<std::string, double>& Floors() {
    static std::map<std::string, double> floors;
    return floors;
}

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Reports each iteration's own time; with a floor of that name measured
// earlier in the run, also the ratio to it.
class Timing {
  public:
    Timing(benchmark::State& state, std::string floor) : state_(state), floor_(std::move(floor)) {}
    ~Timing() {
        if (count_ == 0) return;
        const double mean = total_ / count_;
        if (floor_.empty()) return;
        if (const auto found = Floors().find(floor_); found != Floors().end())
            state_.counters["x_floor"] = mean / found->second;
    }
    void Add(double seconds) {
        state_.SetIterationTime(seconds);
        total_ += seconds;
        ++count_;
    }
    void KeepAsFloor(const std::string& name) {
        if (count_ > 0) Floors()[name] = total_ / count_;
    }

  private:
    benchmark::State& state_;
    std::string floor_;
    double total_ = 0;
    int count_ = 0;
};

std::string FloorName(bool longListing, bool wrap) {
    return std::string(longListing ? "long" : "game") + (wrap ? "/wrap" : "/nowrap");
}

// The floor: a QPlainTextEdit of the listing's size and font, shown, given the
// final text that the viewer shows, already converted to a QString.
void BM_SetPlainTextFloor(benchmark::State& state) {
    const bool longListing = state.range(0) != 0;
    const bool wrap = state.range(1) != 0;
    const bench::LoadResult& result = longListing ? Files().longResult : Files().gameResult;
    const QString text = ShownQString(result.listing);
    Viewer viewer;  // for the size and font of its listing
    QPlainTextEdit edit;
    edit.setReadOnly(true);
    edit.setUndoRedoEnabled(false);
    edit.setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    edit.setFont(viewer.window->Listing()->font());
    edit.resize(viewer.window->Listing()->size());
    edit.show();
    QApplication::processEvents();
    Timing timing(state, "");
    for (auto _ : state) {
        const auto start = Clock::now();
        edit.setPlainText(text);
        QApplication::processEvents();
        timing.Add(Seconds(start));
        edit.clear();
        QApplication::processEvents();
    }
    timing.KeepAsFloor(FloorName(longListing, wrap));
}

// Choosing the file in the open dialog until it is shown and the Token list is
// filled; each time after a small file, so that no large listing is replaced.
void BM_OpenFile(benchmark::State& state) {
    const bool longListing = state.range(0) != 0;
    const QString& path = longListing ? Files().longAscii : Files().game;
    Viewer viewer;
    viewer.Open(path);
    if (const std::string mismatch =
            viewer.Mismatch(longListing ? Files().longResult : Files().gameResult);
        !mismatch.empty()) {
        state.SkipWithError(("not the straightforward result: " + mismatch).c_str());
        return;
    }
    Timing timing(state, FloorName(longListing, false));
    for (auto _ : state) {
        viewer.Open(Files().empty);
        QApplication::processEvents();
        const auto start = Clock::now();
        viewer.Open(path);
        QApplication::processEvents();
        timing.Add(Seconds(start));
    }
}

// Opening the long listing with the colours off (colours:0), then on
// (colours:1), which is held against the first of the same wrap (its
// x_floor): the lines are coloured as they are shown, so colouring should cost
// next to nothing on opening (goal: under 1.1).
void BM_OpenColoured(benchmark::State& state) {
    const bool colours = state.range(0) != 0;
    const bool wrap = state.range(1) != 0;
    const std::string plain = wrap ? "plain/wrap" : "plain/nowrap";
    Viewer viewer;
    auto* switchColours = viewer.window->findChild<QAction*>(QStringLiteral("ColoursAction"));
    if (switchColours == nullptr) {
        state.SkipWithError("no Colours action");
        return;
    }
    if (switchColours->isChecked() != colours) switchColours->trigger();
    if ((viewer.window->Prefs().Wrap != 0) != wrap)
        viewer.window->findChild<QCheckBox*>(QStringLiteral("WrapCheckbox"))->click();
    viewer.Open(Files().longAscii);
    QApplication::processEvents();
    const QTextBlock first = viewer.window->Listing()->document()->firstBlock();
    if (viewer.window->Listing()->IsColoured(first) != colours) {
        state.SkipWithError("the first line is not as the switch says");
        return;
    }
    Timing timing(state, colours ? plain : "");
    for (auto _ : state) {
        viewer.Open(Files().empty);
        QApplication::processEvents();
        const auto start = Clock::now();
        viewer.Open(Files().longAscii);
        QApplication::processEvents();
        timing.Add(Seconds(start));
    }
    if (!colours) timing.KeepAsFloor(plain);
}

// Opening the long listing in the System font (msx:0), then in the MSX font
// (msx:1), which is held against the first of the same wrap (its x_floor):
// the MSX font is one more font with a glyph for every character, laid out
// as lazily as the other (goal: at most 1.2).
void BM_OpenInFont(benchmark::State& state) {
    const bool msx = state.range(0) != 0;
    const bool wrap = state.range(1) != 0;
    const std::string system = wrap ? "system/wrap" : "system/nowrap";
    Viewer viewer;
    viewer.window->Options().ChooseFont(msx ? FontChoice::Msx : FontChoice::System);
    if ((viewer.window->Prefs().Wrap != 0) != wrap)
        viewer.window->findChild<QCheckBox*>(QStringLiteral("WrapCheckbox"))->click();
    viewer.Open(Files().longAscii);
    QApplication::processEvents();
    if (const std::string mismatch = viewer.Mismatch(Files().longResult); !mismatch.empty()) {
        state.SkipWithError(("not the straightforward result: " + mismatch).c_str());
        return;
    }
    Timing timing(state, msx ? system : "");
    for (auto _ : state) {
        viewer.Open(Files().empty);
        QApplication::processEvents();
        const auto start = Clock::now();
        viewer.Open(Files().longAscii);
        QApplication::processEvents();
        timing.Add(Seconds(start));
    }
    if (!msx) timing.KeepAsFloor(system);
}

// The wrap check box on the long listing, to wrapping (1) or back (0).
void BM_WrapSwitch(benchmark::State& state) {
    const bool toWrap = state.range(0) != 0;
    Viewer viewer;
    viewer.Open(Files().longAscii);
    auto* wrap = viewer.window->findChild<QCheckBox*>(QStringLiteral("WrapCheckbox"));
    if (wrap->isChecked() == toWrap) wrap->click();
    wrap->click();
    if (viewer.window->Listing()->ShownText() != ShownUtf8(Files().longResult.listing) ||
        wrap->isChecked() != toWrap) {
        state.SkipWithError("the switch lost the listing");
        return;
    }
    Timing timing(state, FloorName(true, toWrap));
    for (auto _ : state) {
        wrap->click();  // back, untimed
        QApplication::processEvents();
        const auto start = Clock::now();
        wrap->click();
        QApplication::processEvents();
        timing.Add(Seconds(start));
    }
}

// A window with the long listing and PRINT chosen, which is on every line.
struct PrintChosen {
    Viewer viewer;
    bool ready = false;
    PrintChosen() {
        viewer.Open(Files().longAscii);
        QComboBox* tokens = viewer.Combo("TokenCombo");
        const int print = tokens->findText(QStringLiteral("91 : PRINT"));
        if (print < 0) return;
        // As the user chooses it: the combo box shows it and reports the choice.
        tokens->setCurrentIndex(print);
        emit tokens->activated(print);
        ready = true;
    }
};

void BM_FillReferenceList(benchmark::State& state) {
    PrintChosen chosen;
    MainWindow& window = *chosen.viewer.window;
    QComboBox* lines = chosen.viewer.Combo("ReferenceCombo");
    window.CrossReference().FillReferenceList();
    if (!chosen.ready || lines->count() != LongLines || lines->itemText(0) != "1" ||
        lines->itemText(LongLines - 1) != QString::number(LongLines)) {
        state.SkipWithError("not one item per line");
        return;
    }
    Timing timing(state, "");
    for (auto _ : state) {
        const auto start = Clock::now();
        window.CrossReference().FillReferenceList();
        QApplication::processEvents();
        timing.Add(Seconds(start));
    }
}

void BM_GotoReferenceLastLine(benchmark::State& state) {
    PrintChosen chosen;
    MainWindow& window = *chosen.viewer.window;
    window.CrossReference().FillReferenceList();
    chosen.viewer.Combo("ReferenceCombo")->setCurrentIndex(LongLines - 1);
    ListingWidget* listing = window.Listing();
    // Straightforward: the line that starts with the number and a blank, then PRINT on it.
    const std::string& text = Files().longResult.listing;
    const std::size_t line =
        text.find(std::string(1, '\n').append(std::to_string(LongLines)).append(" ")) + 1;
    const auto expected = static_cast<int>(text.find("PRINT", line));
    window.CrossReference().GotoReference();
    if (!chosen.ready || listing->textCursor().selectionStart() != expected ||
        listing->textCursor().selectedText() != "PRINT") {
        state.SkipWithError("not the PRINT of the last line");
        return;
    }
    Timing timing(state, "");
    for (auto _ : state) {
        listing->SelectRange(0, 0);  // back to the top, untimed
        QApplication::processEvents();
        const auto start = Clock::now();
        window.CrossReference().GotoReference();
        QApplication::processEvents();
        timing.Add(Seconds(start));
    }
}

// A listing of 700,000 short lines with PRINT on every one, written once.
constexpr int ManyLines = 700000;
const QString& ManyLinesFile() {
    static const QString path = Files().Write("MANY.ASC", bench::AsciiListingOfLines(ManyLines, 0));
    return path;
}

// Opening "Reference:" as the user does after choosing the keyword: the list
// of its 700,000 lines is filled and drops down, and is shown until the
// window has painted it (goal: under 0.2 s).
void BM_OpenReferenceList(benchmark::State& state) {
    Viewer viewer;
    viewer.Open(ManyLinesFile());
    QComboBox* tokens = viewer.Combo("TokenCombo");
    QComboBox* lines = viewer.Combo("ReferenceCombo");
    const int print = tokens->findText(QStringLiteral("91 : PRINT"));
    if (print < 0) {
        state.SkipWithError("no PRINT in the token list");
        return;
    }
    const auto choosePrint = [&] {
        tokens->setCurrentIndex(print);
        emit tokens->activated(print);
    };
    choosePrint();
    if (lines->count() != ManyLines ||
        lines->itemText(ManyLines - 1) != QString::number(ManyLines)) {
        state.SkipWithError("not one item per line");
        return;
    }
    const int other = print == 0 ? 1 : 0;
    Timing timing(state, "");
    for (auto _ : state) {
        // Another keyword first, untimed, so that the list is filled anew.
        tokens->setCurrentIndex(other);
        emit tokens->activated(other);
        QApplication::processEvents();
        const auto start = Clock::now();
        choosePrint();
        lines->showPopup();
        QApplication::processEvents();
        timing.Add(Seconds(start));
        lines->hidePopup();
        QApplication::processEvents();
    }
}

// From the window's creation until it is shown.
void BM_Startup(benchmark::State& state) {
    Timing timing(state, "");
    for (auto _ : state) {
        test::FakeDialogs dialogs;
        const auto start = Clock::now();
        auto window = std::make_unique<MainWindow>(dialogs);
        window->InitWindow();
        QApplication::processEvents();
        timing.Add(Seconds(start));
        window.reset();
        QApplication::processEvents();
    }
}

// Three seconds at least: one open of the long listing takes about one.
#define VIEWER UseManualTime()->MinTime(3.0)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_SetPlainTextFloor)
    ->ArgNames({"long", "wrap"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->VIEWER;
BENCHMARK(BM_OpenFile)->ArgName("long")->Arg(1)->Arg(0)->VIEWER;
BENCHMARK(BM_OpenColoured)
    ->ArgNames({"colours", "wrap"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->VIEWER;
BENCHMARK(BM_OpenInFont)
    ->ArgNames({"msx", "wrap"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->VIEWER;
BENCHMARK(BM_WrapSwitch)->ArgName("to_wrap")->Arg(1)->Arg(0)->VIEWER;
BENCHMARK(BM_FillReferenceList)->VIEWER;
BENCHMARK(BM_GotoReferenceLastLine)->VIEWER;
BENCHMARK(BM_OpenReferenceList)->VIEWER;
BENCHMARK(BM_Startup)->VIEWER;

// The process's peak resident size. Not getrusage: its maximum survives the
// exec of a spawned process, and would be the parent's.
// A line of /proc/self/status in kB: VmHWM (the peak) or VmRSS (now).
long StatusKilobytes(const char* format) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return 0;
    char line[256];
    long kilobytes = 0;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::sscanf(line, format, &kilobytes) == 1) break;
    std::fclose(status);
    return kilobytes;
}

long PeakKilobytes() {
    return StatusKilobytes("VmHWM: %ld kB");
}

// Run in a process of its own, so that nothing else has raised the peak:
// the empty viewer's peak, then the peak with the long listing open.
int MeasurePeakMemory(const char* path) {
    test::FakeDialogs dialogs;
    MainWindow window(dialogs);
    window.InitWindow();
    QApplication::processEvents();
    const long empty = PeakKilobytes();
    dialogs.openAnswers << QString::fromLocal8Bit(path);
    window.findChild<QPushButton*>(QStringLiteral("BrowseButton"))->click();
    QApplication::processEvents();
    const long loaded = PeakKilobytes();
    const double file = static_cast<double>(QFileInfo(QString::fromLocal8Bit(path)).size());
    const double added = static_cast<double>(loaded - empty) * 1024;
    std::printf(
        "Peak memory: empty viewer %.1f MB, with the %.1f MB listing %.1f MB; the listing "
        "added %.1f MB = %.2f x the file size\n",
        empty / 1024.0, file / (1 << 20), loaded / 1024.0, added / (1 << 20), added / file);
    return window.Listing()->document()->blockCount() > LongLines ? 0 : 1;
}

// The same for a bare QPlainTextEdit given the listing's text, for comparison.
int MeasureFloorPeakMemory(const char* path) {
    QPlainTextEdit edit;
    edit.setReadOnly(true);
    edit.resize(800, 600);
    edit.show();
    QApplication::processEvents();
    std::string bytes;
    {
        QFile file(QString::fromLocal8Bit(path));
        if (!file.open(QIODevice::ReadOnly)) return 1;
        bytes = file.readAll().toStdString();
    }
    const long empty = PeakKilobytes();
    bytes.erase(std::remove(bytes.begin(), bytes.end(), '\r'), bytes.end());
    edit.setPlainText(ShownQString(bytes));
    QApplication::processEvents();
    const long loaded = PeakKilobytes();
    const double added = static_cast<double>(loaded - empty) * 1024;
    std::printf(
        "Peak memory of a bare QPlainTextEdit given the same text: %.1f MB added = %.2f x "
        "the file size\n",
        added / (1 << 20), added / static_cast<double>(bytes.size()));
    return 0;
}

// One long load as a user sees it, in a process of its own: how long until
// the listing is shown, the longest stretch in which the window could not
// repaint (the event loop did not run), the peak memory, filling the
// Reference list of the keyword used on the most lines, and freeing it all
// (which the viewer itself skips on quitting).
int MeasureLongLoad(const char* path) {
    auto viewer = std::make_unique<Viewer>();
    viewer->window->Loader().SetProgressDelay(500);
    const long empty = PeakKilobytes();
    Clock::time_point last = Clock::now();
    double longestGap = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        longestGap = std::max(longestGap, std::chrono::duration<double>(now - last).count());
        last = now;
    });
    beat.start(0);
    const auto start = Clock::now();
    last = start;
    viewer->Open(QString::fromLocal8Bit(path));
    const double load = Seconds(start);
    beat.stop();
    longestGap = std::max(longestGap, Seconds(last));
    const long loaded = PeakKilobytes();
    QComboBox* tokens = viewer->Combo("TokenCombo");
    const KeywordModel& keywords = viewer->window->State().Keywords;
    int most = -1;
    std::size_t mostCommas = 0;
    for (int i = 0; i < tokens->count(); ++i) {
        const std::string& ref = keywords.Entry(keywords.UsedTokenIds[i]).ref;
        const auto commas = static_cast<std::size_t>(std::count(ref.begin(), ref.end(), ','));
        if (most < 0 || commas > mostCommas) most = i, mostCommas = commas;
    }
    double fill = 0;
    int lines = 0;
    const std::string keyword = most >= 0 ? tokens->itemText(most).toStdString() : "no keyword";
    if (most >= 0) {
        tokens->setCurrentIndex(most);
        const auto fillStart = Clock::now();
        emit tokens->activated(most);
        QApplication::processEvents();
        fill = Seconds(fillStart);
        lines = viewer->Combo("ReferenceCombo")->count();
    }
    const auto freeStart = Clock::now();
    viewer.reset();
    const double freeing = Seconds(freeStart);
    std::printf(
        "Long load of %s (%.1f MB): shown after %.2f s, longest stretch without repainting "
        "%.3f s, peak memory added %.1f MB; the Reference list of %s (%d lines) filled in "
        "%.3f s; freeing it all %.2f s\n",
        path, static_cast<double>(QFileInfo(QString::fromLocal8Bit(path)).size()) / (1 << 20), load,
        longestGap, static_cast<double>(loaded - empty) / 1024, keyword.c_str(), lines, fill,
        freeing);
    return 0;
}

// A load cancelled with the Cancel button after the given seconds, as a user
// gives up on a huge file: the memory resident before the load, at its peak,
// and once the cancelled load has ended.
int MeasureCancelledLoad(const char* path, const char* seconds) {
    Viewer viewer;
    viewer.window->Loader().SetProgressDelay(100);
    const long before = StatusKilobytes("VmRSS: %ld kB");
    QTimer::singleShot(static_cast<int>(std::atof(seconds) * 1000), [&] {
        if (auto* cancel =
                viewer.window->findChild<QPushButton*>(QStringLiteral("CancelLoadButton")))
            cancel->click();
    });
    viewer.Open(QString::fromLocal8Bit(path));
    QApplication::processEvents();
    const long after = StatusKilobytes("VmRSS: %ld kB");
    std::printf(
        "Load of %s cancelled after %s s: resident %.1f MB before it, %.1f MB at the peak, %.1f "
        "MB after it\n",
        path, seconds, static_cast<double>(before) / 1024,
        static_cast<double>(PeakKilobytes()) / 1024, static_cast<double>(after) / 1024);
    return 0;
}

void ReportPeakMemory() {
    for (const char* mode : {"--peak-memory", "--peak-memory-floor"}) {
        std::string self = "/proc/self/exe", flag = mode, path = Files().longAscii.toStdString();
        char* args[] = {self.data(), flag.data(), path.data(), nullptr};
        pid_t child = 0;
        std::fflush(stdout);
        if (posix_spawn(&child, self.c_str(), nullptr, nullptr, args, environ) != 0) return;
        int status = 0;
        waitpid(child, &status, 0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // "Quillon.ini" is read and written in the working directory.
    QTemporaryDir home;
    QDir::setCurrent(home.path());
    QApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--peak-memory") return MeasurePeakMemory(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--peak-memory-floor")
        return MeasureFloorPeakMemory(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--long-load") return MeasureLongLoad(argv[2]);
    if (argc == 4 && std::string(argv[1]) == "--cancelled-load")
        return MeasureCancelledLoad(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Files();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ReportPeakMemory();
    return 0;
}
