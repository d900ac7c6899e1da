// Feeds arbitrary bytes to the tokenized-program decoder and checks what it
// leaves behind, then saves the listing and reads it back as ASCII.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "ListingChecks.h"
#include "charset/Utf8ListingConversion.h"
#include "load/ProgramLoader.h"
#include "output/AsciiListingWriter.h"
#include "output/WriteThroughListingArea.h"
#include "shared/StringToInteger.h"
#include "support/LoadSession.h"

namespace {

using namespace quillon;

using Session = test::Session;

constexpr std::string_view Unchanged = "listing of the load before\n";

// The number at the start of every listing line: with no byte 0x0A in the
// file, each listing line is one program line and starts "number blank".
std::vector<std::int32_t> LineNumbersOf(std::string_view listing) {
    std::vector<std::int32_t> numbers;
    std::size_t start = 0;
    while (start < listing.size()) {
        const std::size_t lf = listing.find('\n', start);
        const std::string_view line = listing.substr(start, lf - start);
        const std::size_t blank = line.find(' ');
        FUZZ_CHECK(blank != std::string_view::npos && blank >= 1 && blank <= 5,
                   "a decoded line starts with its number and a blank");
        const std::string_view digits = line.substr(0, blank);
        FUZZ_CHECK(std::to_string(StringToInteger(digits)) == digits,
                   "a line number is plain decimal");
        FUZZ_CHECK(StringToInteger(digits) <= 65535, "a line number is one word");
        numbers.push_back(StringToInteger(digits));
        start = lf + 1;
    }
    return numbers;
}

std::size_t CountOf(std::string_view text, char c) {
    std::size_t n = 0;
    for (const char x : text) n += x == c;
    return n;
}

// Whether the listing ends in lines of only end-of-file marks with nothing
// but marks and line ends after them: an ASCII listing that ends so is read
// as padded, and those lines are not read back.
bool EndsInWhatReadsAsPadding(const std::string& listing) {
    const std::size_t last = listing.find_last_not_of("\x1A\n");
    std::size_t start = last == std::string::npos ? 0 : last + 1;
    if (start > 0 && listing[start - 1] != '\n') {  // the tail of a line of other characters
        const std::size_t next = listing.find('\n', start);
        if (next == std::string::npos) return false;
        start = next + 1;
    }
    return listing.find('\x1A', start) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Session s;
    s.state.ListingText = Unchanged;
    const LoadResult result = s.Tokenized(bytes);
    const LoadStatus status = result.status;
    const std::string listing = s.Shown();

    FUZZ_CHECK(status == LoadStatus::Ok || status == LoadStatus::NotMsxBasic ||
                   status == LoadStatus::Corrupted,
               "bytes in memory cannot fail to open or to read");
    FUZZ_CHECK((status == LoadStatus::NotMsxBasic) == (size == 0 || data[0] != 0xFF),
               "only a missing 0xFF header makes a file no MSX-BASIC file");
    FUZZ_CHECK(s.state.CurrentFile.size == static_cast<std::int64_t>(size), "size is the file's");

    if (status != LoadStatus::Ok) {
        fuzz::CheckFailedLoad(s.state, listing, status);
        FUZZ_CHECK(s.state.ListingText == Unchanged, "a failed load keeps ListingText");
        FUZZ_CHECK(result.listing.empty(), "a failed load gives no listing");
        return 0;
    }

    FUZZ_CHECK(s.area.text.empty(), "the area handed its text over to ListingText");
    FUZZ_CHECK(result.listing == listing, "the result's listing is the listing");
    FUZZ_CHECK(result.size == static_cast<std::int64_t>(size), "the result's size");
    FUZZ_CHECK(result.rowc == s.state.CurrentFile.rowc, "the result's line count is rowc");
    const std::size_t breaks = CountOf(listing, '\n');
    FUZZ_CHECK(breaks >= static_cast<std::size_t>(s.state.CurrentFile.rowc),
               "every program line read ends a listing line");
    FUZZ_CHECK(listing.find('\0') == std::string::npos, "a byte 0 never reaches the listing");

    std::optional<std::vector<std::int32_t>> lineNumbers;
    if (bytes.find('\n') == std::string_view::npos) {
        FUZZ_CHECK(breaks == static_cast<std::size_t>(s.state.CurrentFile.rowc),
                   "rowc matches the lines read");
        lineNumbers = LineNumbersOf(listing);
    }
    fuzz::CheckLoadInvariants(s.state, listing, lineNumbers);

    // A second load of the same bytes into the same state must not depend on
    // what the first one left behind.
    const std::vector<std::string> refs = fuzz::ReferenceLists(s.state.Keywords);
    FUZZ_CHECK(s.Tokenized(bytes).status == status, "a load is repeatable");
    FUZZ_CHECK(s.state.ListingText == listing, "the same bytes give the same listing");
    FUZZ_CHECK(fuzz::ReferenceLists(s.state.Keywords) == refs, "and the same references");

    // MSX-BASIC's own rendering writes the values differently, but it reads
    // the same bytes: the same lines, the same keywords on them.
    Session msx;
    msx.state.ListingText = Unchanged;
    FUZZ_CHECK(msx.Tokenized(bytes, Rendering::Msx).status == status,
               "both renderings agree on the outcome");
    FUZZ_CHECK(msx.state.CurrentFile.rowc == s.state.CurrentFile.rowc,
               "both renderings read the same lines");
    FUZZ_CHECK(fuzz::ReferenceLists(msx.state.Keywords) == refs,
               "both renderings record the same references");
    FUZZ_CHECK(msx.area.text.empty(), "the area handed the MSX listing over to ListingText");
    if (lineNumbers) {
        const std::size_t msxBreaks = CountOf(msx.state.ListingText, '\n');
        FUZZ_CHECK(msxBreaks == breaks, "the MSX listing has the same lines");
    }
    fuzz::CheckLoadInvariants(msx.state, msx.state.ListingText, std::nullopt);

    // Saving writes every line with CR LF; reading that file back gives the
    // same listing unless a string or comment held a CR (dropped on reading)
    // or a line break inside a body made a line of just the end-of-file mark,
    // or made the listing end in lines that read as a file's padding.
    const std::string saved = AsciiListingBytes(listing);
    FUZZ_CHECK(saved.size() == listing.size() + breaks, "the save adds one CR per line");
    if (listing.find('\r') == std::string::npos && listing.find("\n\x1A\n") == std::string::npos &&
        listing.rfind("\x1A\n", 0) != 0 && !EndsInWhatReadsAsPadding(listing)) {
        Session back;
        FUZZ_CHECK(back.Ascii(saved).status == LoadStatus::Ok, "the save reads back");
        FUZZ_CHECK(back.state.ListingText == listing, "the save reads back as the same listing");
    }

    // quillon-list writes the listing as it is decoded: in a set and with
    // CR LF, as -o --charset does, it is the whole listing converted.
    const CharacterSet set = CharacterSets()[size % CharacterSets().size()].set;
    std::string written;
    WriteThroughListingArea streamed(
        [&](std::string_view piece) {
            written.append(piece);
            return true;
        },
        {set, true});
    ProgramState lister(streamed);
    LoadOptions load;
    load.joinReferences = false;
    FUZZ_CHECK(LoadProgram(lister, ByteSource::Memory(bytes), load).status == status,
               "a streamed load ends as the load into memory");
    FUZZ_CHECK(streamed.Finish(), "a streamed listing is written");
    FUZZ_CHECK(written == AsciiListingBytes(ListingAsUtf8(listing, set)),
               "the streamed listing is the listing, converted");
    return 0;
}
