#include "LoadController.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

#include "LoadProgressPanel.h"
#include "OpenRequest.h"
#include "OpenedFile.h"
#include "listing/ListingBuilder.h"
#include "load/ProgramLoader.h"
#include "window/app/Latin1Text.h"
#include "window/app/PointerShape.h"
#include "window/app/TextBox.h"
#include "window/app/WindowTitle.h"
#include "window/jump/JumpController.h"
#include "window/options/ViewOptions.h"
#include "window/pane/ListingDocument.h"
#include "window/pane/NoticeLabel.h"
#include "window/references/CrossReferenceController.h"

namespace quillon {

namespace {

// A program found damaged part way through has had its lines read, as a load
// that works: its pane is rebuilt as after one. A file that fails before its
// lines (it does not open, is no program, cannot be read) keeps the pane.
bool RebuildsAfter(const LoadResult& result) {
    return result.Loaded() || result.status == LoadStatus::Corrupted;
}

}  // namespace

void LoadController::Load(const LoadRequest& request) {
    parts_.opened.Open(request.opened);
    if (request.currentPath) parts_.state.CurrentFile.path = *request.currentPath;
    QWidget& window = parts_.window;
    // The window is painted at once, here and below, because the event loop
    // does not run until the load ends: the busy pointer, and then the
    // emptied view, show for as long as a long load takes.
    PointerShape busy(Qt::WaitCursor);
    // What the last load told is about a listing that goes now.
    parts_.notice.ForgetLoad();
    window.repaint();
    parts_.pane.SetText("");
    ShowInBox(&parts_.fileBox, request.shown, request.tip);
    ShowInBox(&parts_.bytesBox, QStringLiteral("0"));
    ShowInBox(&parts_.linesBox, QStringLiteral("0"));
    parts_.references.ShowTokenList({});
    window.repaint();
    std::vector<std::string> told = request.notices;
    {
        LockedPane locked(parts_.pane);
        if (!request.failure.empty())
            ShowFailedLoad(request.failure, request.tip);
        else
            Run(request, told);
    }
    // The keyword lists are refilled with the window disabled, so that no
    // input can act on a list half filled, should anything run the event loop
    // meanwhile. Disabling takes the focus from the listing; it is given back.
    QWidget* focused = window.focusWidget();
    window.setEnabled(false);
    parts_.references.ShowTokenList(parts_.state.Keywords.FillTokenList());
    window.setEnabled(true);
    if (focused != nullptr) focused->setFocus();
    parts_.saveButton.setEnabled(true);
    // Beside the listing, never in it: the listing is what the file holds.
    // Why a load failed stays for as long as the listing shows its message.
    QStringList sentences;
    for (const std::string& clause : told)
        if (!clause.empty()) sentences << Sentence(clause);
    parts_.notice.TellLoad(sentences.join(u'\n'), !parts_.opened.ShowsItsListing());
}

void LoadController::Run(const LoadRequest& request, std::vector<std::string>& told) {
    ProgramState& state = parts_.state;
    const ByteSource source = request.Source();
    LoadOptions options;
    const ContentKind content = ContentKindOf(source);
    options.kind = KindToRead(content, request.kindName);
    options.msxReading = parts_.options.ReadsListingsAsMsx();
    // A load that takes long shows its progress, repaints the window and can
    // be cancelled; it ends here however it ends.
    struct EndOfLoad {
        LoadController& controller;
        ~EndOfLoad() { controller.EndProgress(); }
    } endOfLoad{*this};
    ShowProgress(request.shown, source.Size());
    options.progress = [this](std::int64_t bytesRead) { return progress_->Report(bytesRead); };
    // A program's load is announced before its file opens, a listing's once
    // it has opened: a listing that does not open leaves the title.
    QWidget& window = parts_.window;
    if (options.kind == ProgramKind::Tokenized)
        window.setWindowTitle(LoadingTitle(options.kind));
    else
        options.opened = [&window](ProgramKind kind) { window.setWindowTitle(LoadingTitle(kind)); };
    const LoadResult result = LoadProgram(state, source, options);
    state.Keywords.CompactReferences();
    if (result.Loaded()) {
        ShowInBox(&parts_.bytesBox, Latin1(FormatCount(result.size)));
        ShowInBox(&parts_.linesBox, Latin1(FormatCount(result.rowc)));
        parts_.opened.LoadWorked();
        // Before the listing is shown: the view marks the jumps to missing lines.
        for (std::string& clause : parts_.jumps.ProgramLoaded(source, options.kind))
            told.push_back(std::move(clause));
    } else {
        parts_.opened.LoadFailed(request.tip, result.status == LoadStatus::Cancelled);
        parts_.jumps.Forget();
    }
    parts_.options.ColourListing();
    window.setWindowTitle(StandardTitle());
    if (RebuildsAfter(result)) {
        // Filling the widget takes as long again as reading a long listing:
        // the panel goes on, and Cancel stops it too.
        progress_->Continue(QStringLiteral("Showing ") + request.shown,
                            static_cast<std::int64_t>(state.ListingText.size()));
        parts_.pane.SetFillProgress([this](std::size_t bytesShown) {
            return progress_->Report(static_cast<std::int64_t>(bytesShown));
        });
        parts_.rebuild();
        parts_.pane.SetFillProgress({});
        if (!parts_.pane.ShowsWholeText()) {
            // As a load cancelled while reading, except that the listing read
            // is let go: Save has nothing to write.
            std::string().swap(state.ListingText);
            ShowFailedLoad(LoadErrorMessage(LoadStatus::Cancelled), request.tip);
            parts_.opened.LoadFailed(request.tip, true);
        }
    }
    for (std::string warning : {EndsEarlyWarning(result), UnreadLinesWarning(result)})
        if (!warning.empty()) told.push_back(std::move(warning));
    // An empty file, and one that shows nothing of either form (an
    // executable, a text) and is listed as it is, are told what they are.
    if (result.size == 0 && result.status != LoadStatus::OpenFailed)
        told.emplace_back("the file is empty");
    else if (result.Loaded() && options.kind == ProgramKind::Ascii && content != ContentKind::Ascii)
        told.emplace_back("the file does not look like an MSX-BASIC program");
    // The listing keeps its message; why the system refused goes beside it.
    told.push_back(result.reason);
}

void LoadController::ShowFailedLoad(std::string_view message, const QString& tip) {
    ProgramState& state = parts_.state;
    state.CurrentFile.size = 0;
    state.CurrentFile.rowc = 0;
    ShowLoadError(state, message);
    ShowInBox(&parts_.bytesBox, QStringLiteral("0"));
    ShowInBox(&parts_.linesBox, QStringLiteral("0"));
    parts_.opened.LoadFailed(tip, false);
    parts_.jumps.Forget();
    parts_.options.ColourListing();
}

void LoadController::ShowProgress(const QString& shown, std::int64_t size) {
    // Made with the first load, after the controls and the listing area that
    // the window starts with.
    if (progress_ == nullptr) {
        progress_ = new LoadProgressPanel(&parts_.window);
        connect(progress_, &LoadProgressPanel::Shown, this, [this] {
            for (QWidget* control : parts_.controls)
                if (control->isEnabled()) {
                    control->setEnabled(false);
                    disabledForLoad_ << control;
                }
        });
    }
    progress_->Begin(shown, size, progressDelayMs_);
}

void LoadController::EndProgress() {
    progress_->End();
    for (const QPointer<QWidget>& control : disabledForLoad_)
        if (control != nullptr) control->setEnabled(true);
    disabledForLoad_.clear();
}

bool LoadController::Loading() const {
    return progress_ != nullptr && progress_->Running();
}

void LoadController::Cancel() {
    if (Loading()) progress_->Cancel();
}

}  // namespace quillon
