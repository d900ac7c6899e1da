#include "ListerDestination.h"

#include "OutputFile.h"

namespace quillon {

ListerDestination::ListerDestination(ListerRun& run) : run_(run) {
    const ListerOptions& options = run.options;
    const bool toFile = !options.outPath.empty();
    if (toFile) member_ = OutputMember(options.outPath);
    if (!toFile && options.output->listing != ListingUse::Streamed) return;
    // -o writes the viewer's Save format: CR LF line ends.
    streamed_.emplace([this](std::string_view bytes) { return Write(bytes); },
                      WriteThroughListingArea::Form{options.charset, toFile});
}

ListingArea& ListerDestination::Area() {
    if (streamed_) return *streamed_;
    return nowhere_;
}

bool ListerDestination::FileOpen() {
    if (!opened_) {
        opened_ = true;
        openedOk_ = file_.Open(run_.options.outPath);
    }
    return openedOk_;
}

bool ListerDestination::Write(std::string_view bytes) {
    const std::string& path = run_.options.outPath;
    if (path.empty()) {
        run_.out.Write(bytes);
        shown_ += static_cast<std::int64_t>(bytes.size());
        return !run_.out.Failed();
    }
    if (member_) {
        held_.append(bytes);
        return true;
    }
    if (!FileOpen() || !file_.Write(bytes)) return false;
    if (file_.InPlace()) shown_ += static_cast<std::int64_t>(bytes.size());
    return true;
}

void ListerDestination::End(const LoadResult& loaded) {
    if (!streamed_) return;
    const ListerOptions& options = run_.options;
    const bool toFile = !options.outPath.empty();
    if (!loaded.Loaded()) {
        streamed_->Drop();
        held_.clear();
        if (toFile) file_.Discard();
        return;
    }
    // SAVE "X",A ends the file with the end-of-file mark of CP/M and
    // MSX-DOS; a UTF-8 file is for other machines, which have no use for it.
    if (toFile && options.decode.rendering == Rendering::Msx && !options.charset)
        streamed_->AppendRaw("\x1A");
    const bool written = streamed_->Finish();
    if (!toFile) return;
    if (member_) {
        if (written) PutIntoImage(run_, member_->image, member_->member, held_);
        held_.clear();
        return;
    }
    // An empty listing still makes its file.
    const bool open = FileOpen();
    if (!written || !open || !file_.Commit()) {
        run_.report.Fail(options.outPath, file_.Error());
        file_.Discard();
    }
}

}  // namespace quillon
