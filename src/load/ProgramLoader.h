#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "decode/TokenDecoder.h"
#include "listing/LoadStatus.h"
#include "listing/ProgramState.h"
#include "shared/ByteSource.h"
#include "shared/ProgramKind.h"

namespace quillon {

struct LoadOptions {
    ProgramKind kind = ProgramKind::Tokenized;
    // How a tokenized program's values are written; an ASCII listing is shown as read.
    DecodeOptions decode;
    // Whether the load records which lines use each keyword. The listing and
    // the counts are the same without; a caller that never shows the
    // references (quillon-list without --xref) is spared their cost.
    bool crossReference = true;
    // Whether an ASCII listing's cross-reference is that of the program
    // MSX-BASIC would make of it (msxreading/CrunchedListing) rather than the
    // scanner's: lower case and indented lines found, no line 0.
    bool msxReading = false;
    // Whether each keyword's ref holds its lines at the end (JoinReferences);
    // a caller that writes them out at once reads them where they were
    // recorded, and is spared a second copy of them all.
    bool joinReferences = true;
    // Called about every megabyte read with the bytes read so far; when it
    // answers false the load stops and fails as Cancelled. The window shows
    // a long load's progress through it.
    LoadProgress::Callback progress;
    // Called once the file is open, before its first byte is read, with the
    // kind it is read as; not called when it does not open.
    std::function<void(ProgramKind)> opened;
};

// What one load did.
struct LoadResult {
    LoadStatus status = LoadStatus::Ok;
    // The one-line text of a failure; empty after a load that worked.
    std::string_view message;
    // Why the file did not open or could not be read, as the system tells it
    // ("No such file or directory", "Permission denied", "Is a directory"),
    // or "not a regular file"; empty for every other outcome. Told beside the
    // message, which stays the listing's text.
    std::string reason;
    // As in TFile: the file's size in bytes (-1 when the file system cannot
    // tell it) and the row count, the program lines read.
    std::int64_t size = 0;
    std::int64_t rowc = 0;
    // A tokenized program that stops before its end mark; it is listed as
    // far as it goes, and its last line listed is lastLine (-1: none). A
    // warning to show beside the listing, not in it.
    bool endsEarly = false;
    std::int32_t lastLine = -1;
    // Read as msxReading asks: the lines of the listing MSX-BASIC would not
    // take, whose keywords are not listed, and the first of them.
    std::int64_t unreadLines = 0;
    std::int64_t firstUnreadLine = 0;  // of the file, counted from 1
    std::string firstUnreadWhy;
    // The listing loaded, which is then the state's ListingText; empty after
    // a failure, which leaves ListingText as it was.
    std::string_view listing;

    bool Loaded() const { return status == LoadStatus::Ok; }
};

// "the program ends early, after line N" (or "before its first line") for a
// result that endsEarly, "" for any other: the lister's warning and the
// viewer's notice say the same.
std::string EndsEarlyWarning(const LoadResult& result);

// "2 lines are not read as MSX-BASIC reads them, and their keywords are not
// listed; the first, file line 4: ..." for a result with unreadLines, "" for
// any other: the lister's warning and the viewer's notice say the same.
std::string UnreadLinesWarning(const LoadResult& result);

// The message of a failed load with its reason, as the lister reports it:
// "Error opening Input file! (No such file or directory)"; the message alone
// when there is no reason.
std::string FailureText(const LoadResult& result);

// Loads the program from source into state: the listing area, the
// cross-reference, CurrentFile and, when it works, ListingText, to which the
// area then hands its text over. Everything the previous load left in the
// area and the references goes first. A failure leaves its message alone in
// the area and no reference.
LoadResult LoadProgram(ProgramState& state, const ByteSource& source, const LoadOptions& options);

// Replaces the whole listing by the message of status, alone on its line, and
// empties the cross-reference: a failed load shows nothing of what it read.
void ShowLoadError(ProgramState& state, LoadStatus status);
// The same with a message of the caller's, for a program that could not even
// be taken out of the image it is kept in.
void ShowLoadError(ProgramState& state, std::string_view message);

}  // namespace quillon
