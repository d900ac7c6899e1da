#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "ListerModes.h"
#include "images/MemberNames.h"
#include "listing/ListingArea.h"
#include "output/SafeFileWriter.h"
#include "output/WriteThroughListingArea.h"

namespace quillon {

// Where each program's listing goes while it is decoded, for the outputs
// that keep none of it: standard output for the listing itself, the file of
// -o through the safe writer (opened at its first write, committed once the
// load worked), the member of an image that -o IMAGE::NAME names (held, and
// written into the image once the load worked), or nowhere (--xref and
// --stats without -o).
class ListerDestination {
  public:
    explicit ListerDestination(ListerRun& run);
    ListerDestination(const ListerDestination&) = delete;
    ListerDestination& operator=(const ListerDestination&) = delete;

    // The area the loads write to.
    ListingArea& Area();
    // After the load of a program: what waits of its listing is written, and
    // -o's file committed, when the load worked; both dropped when it failed.
    void End(const LoadResult& loaded);
    // The bytes of listing that reached where they are read (standard
    // output, or -o's target when it is written in place), of every program
    // so far.
    std::int64_t ShownBytes() const { return shown_; }

  private:
    bool Write(std::string_view bytes);
    // -o's file, opened at the first call; whether it is open.
    bool FileOpen();

    ListerRun& run_;
    NullListingArea nowhere_;
    std::optional<WriteThroughListingArea> streamed_;
    SafeFileWriter file_;
    bool opened_ = false;  // file_ was opened (or failed to open)
    bool openedOk_ = false;
    std::optional<MemberName> member_;  // -o IMAGE::NAME
    std::string held_;                  // the listing that goes into the image
    std::int64_t shown_ = 0;
};

}  // namespace quillon
