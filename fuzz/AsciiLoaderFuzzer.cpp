// Feeds arbitrary bytes to the ASCII listing loader and its keyword scanner.
// The listing is checked against a plain re-cutting of the bytes into lines,
// and the scanner's grouped matching against a walk of the whole search order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "ListingChecks.h"
#include "ascii/KeywordMatcher.h"
#include "listing/AsciiListingWriter.h"
#include "load/ProgramLoader.h"
#include "shared/StringToInteger.h"
#include "support/LoadSession.h"
#include "support/TextLines.h"

namespace {

using namespace quillon;

using Session = test::Session;

using Finding = std::pair<int, std::int32_t>;  // TokenId, line number

// The scan as the search order defines it: at each position every name is
// tried in order, the first that matches wins.
std::vector<Finding> ScanByOrder(const KeywordModel& model, std::string_view text) {
    std::vector<Finding> found;
    std::int32_t line = 0;
    std::string_view rest = text;
    if (const std::size_t blank = text.find(' '); blank != std::string_view::npos) {
        line = StringToInteger(text.substr(0, blank));
        rest = text.substr(blank + 1);
    }
    bool inString = false, inData = false;
    std::size_t pos = 0;
    while (pos < rest.size()) {
        const char c = rest[pos];
        if (c == '"') {
            inString = !inString;
            ++pos;
            continue;
        }
        if (c == '\'') break;
        if (c == ':') {
            if (inData && !inString) inData = false;
            ++pos;
            continue;
        }
        if (inString || inData) {
            ++pos;
            continue;
        }
        bool matched = false;
        for (int p = 0; p <= model.SearchOrderCount; ++p) {
            const int tokenId = model.SearchOrder[static_cast<std::size_t>(p)];
            const std::string& name = model.Entry(tokenId).name;
            if (name.empty() || rest.substr(pos, name.size()) != name) continue;
            found.emplace_back(tokenId, line);
            pos += name.size();
            if (name == "DATA") inData = true;
            matched = true;
            break;
        }
        if (!matched) ++pos;
    }
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Session s;
    const LoadResult result = s.Ascii(bytes);
    const LoadStatus status = result.status;
    FUZZ_CHECK(status == LoadStatus::Ok, "an ASCII listing in memory always loads");
    const std::string listing = s.Shown();

    std::string expected;
    std::vector<std::int32_t> lineNumbers;
    for (const std::string& line : test::CutTextLines(bytes)) {
        if (line == "\x1A") continue;  // the end-of-file mark alone on its line
        expected += line;
        expected += '\n';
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
        std::vector<Finding> grouped;
        FindAsciiKeywords(matcher, line, [&grouped](int tokenId, std::int32_t n) {
            grouped.emplace_back(tokenId, n);
        });
        FUZZ_CHECK(grouped == ScanByOrder(s.state.Keywords, line),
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
