// Feeds arbitrary bytes to the ASCII listing loader and its keyword scanner.
// The listing is checked against a plain re-cutting of the bytes into lines,
// and the scanner's grouped matching against a walk of the whole search order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "ListingChecks.h"
#include "keywords/KeywordMatcher.h"
#include "load/ProgramLoader.h"
#include "output/AsciiListingWriter.h"
#include "shared/StringToInteger.h"
#include "support/LoadSession.h"
#include "support/ReferenceScanner.h"
#include "support/TextLines.h"

using namespace quillon;
using test::Session;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Session s;
    const LoadResult result = s.Ascii(bytes);
    const LoadStatus status = result.status;
    FUZZ_CHECK(status == LoadStatus::Ok, "an ASCII listing in memory always loads");
    const std::string listing = s.Shown();

    // The file's lines, without the end-of-file mark alone on its line and
    // the padding at the end.
    const std::string expected = test::AsciiListingOf(bytes);
    std::vector<std::int32_t> lineNumbers;
    for (const std::string& line : test::CutTextLines(expected)) {
        const std::size_t blank = line.find(' ');
        lineNumbers.push_back(blank == std::string::npos ? 0
                                                         : StringToInteger(line.substr(0, blank)));
    }
    FUZZ_CHECK(listing == expected, "the listing is the file's lines, unchanged");
    FUZZ_CHECK(s.area.text.empty(), "the area handed its text over to ListingText");
    FUZZ_CHECK(static_cast<std::size_t>(s.state.CurrentFile.rowc) == lineNumbers.size(),
               "rowc matches the lines read");
    FUZZ_CHECK(result.listing == listing, "the result's listing is the listing");
    FUZZ_CHECK(result.rowc == s.state.CurrentFile.rowc, "the result's line count is rowc");
    FUZZ_CHECK(result.size == static_cast<std::int64_t>(size), "the result's size");
    fuzz::CheckLoadInvariants(s.state, listing, lineNumbers);

    const KeywordMatcher matcher(s.state.Keywords);
    std::size_t start = 0;
    while (start < listing.size()) {
        const std::size_t lf = listing.find('\n', start);
        const std::string_view line = std::string_view(listing).substr(start, lf - start);
        std::vector<test::KeywordFinding> grouped;
        FindAsciiKeywords(matcher, line, [&grouped](int tokenId, std::int32_t n) {
            grouped.push_back({tokenId, n});
        });
        FUZZ_CHECK(grouped == test::ScanLineByOrder(s.state.Keywords, line),
                   "grouped matching finds what the search order finds");
        start = lf + 1;
    }

    // Saving and loading the saved file changes nothing.
    Session back;
    FUZZ_CHECK(back.Ascii(AsciiListingBytes(listing)).status == LoadStatus::Ok,
               "the save reads back");
    FUZZ_CHECK(back.state.ListingText == listing, "the save reads back as the same listing");
    FUZZ_CHECK(fuzz::ReferenceLists(back.state.Keywords) == fuzz::ReferenceLists(s.state.Keywords),
               "and gives the same references");
    return 0;
}
