#include "ListingChecks.h"

#include <algorithm>

#include "FuzzCheck.h"
#include "shared/StringToInteger.h"

namespace quillon::fuzz {

namespace {

bool IsDecimalText(std::string_view piece) {
    std::string_view digits = piece;
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 10) return false;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // No leading zero and no "-0": the text is what integer-to-decimal gives.
    return std::to_string(StringToInteger(piece)) == piece;
}

std::vector<std::int32_t> SplitReferences(std::string_view ref) {
    std::vector<std::int32_t> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = ref.find(',', start);
        const std::string_view piece = ref.substr(start, comma - start);
        FUZZ_CHECK(IsDecimalText(piece), "a reference is a decimal number");
        lines.push_back(StringToInteger(piece));
        if (comma == std::string_view::npos) return lines;
        start = comma + 1;
    }
}

// Matches the references of one keyword against the program lines, each
// reference to a later program line than the one before it.
void CheckAgainstLines(const std::vector<std::int32_t>& refs,
                       const std::vector<std::int32_t>& lines) {
    std::size_t next = 0;
    std::optional<std::size_t> previous;
    for (const std::int32_t ref : refs) {
        std::size_t i = next;
        for (; i < lines.size(); ++i) {
            if (lines[i] != ref) continue;
            if (previous && lines[*previous] == ref) {
                const auto between = lines.begin() + static_cast<std::ptrdiff_t>(*previous);
                const auto here = lines.begin() + static_cast<std::ptrdiff_t>(i);
                if (std::all_of(between, here, [ref](std::int32_t n) { return n == ref; }))
                    continue;
            }
            break;
        }
        FUZZ_CHECK(i < lines.size(), "every reference has its own program line, in order");
        previous = i;
        next = i + 1;
    }
}

}  // namespace

std::vector<std::string> ReferenceLists(const KeywordModel& model) {
    std::vector<std::string> lists;
    for (int tokenId = 0; tokenId < 256; ++tokenId) lists.push_back(model.Entry(tokenId).ref);
    return lists;
}

void CheckLoadInvariants(const ProgramState& state, std::string_view listing,
                         const std::optional<std::vector<std::int32_t>>& lineNumbers) {
    FUZZ_CHECK(listing.empty() || listing.back() == '\n', "the listing ends with LF or is empty");
    FUZZ_CHECK(state.Builder.PendingLine.empty(), "PendingLine is empty after a load");

    KeywordModel model = state.Keywords;  // FillTokenList rewrites UsedTokenIds
    const std::vector<std::string> items = model.FillTokenList();
    std::size_t listed = 0;
    for (int tokenId = 0; tokenId < 256; ++tokenId) {
        const TToken& token = model.Entry(tokenId);
        if (token.ref.empty()) continue;
        FUZZ_CHECK(listed < items.size(), "every keyword with references is listed");
        FUZZ_CHECK(model.UsedTokenIds[listed] == tokenId, "UsedTokenIds follows the token list");
        static constexpr char Hex[] = "0123456789ABCDEF";
        const std::string expected =
            std::string{Hex[tokenId >> 4], Hex[tokenId & 15]} + " : " + token.name;
        FUZZ_CHECK(items[listed] == expected, "a token list item is its TokenId and name");
        ++listed;

        const std::vector<std::int32_t> refs = SplitReferences(token.ref);
        FUZZ_CHECK(refs.size() <=
                       static_cast<std::size_t>(std::max<std::int64_t>(state.CurrentFile.rowc, 0)),
                   "a keyword has at most one reference per program line");
        if (lineNumbers) CheckAgainstLines(refs, *lineNumbers);
    }
    FUZZ_CHECK(listed == items.size(), "the token list holds only keywords with references");
}

void CheckFailedLoad(const ProgramState& state, std::string_view listing, LoadStatus status) {
    FUZZ_CHECK(listing == std::string(LoadErrorMessage(status)) + "\n",
               "a failed load shows its message alone");
    FUZZ_CHECK(state.Builder.PendingLine.empty(), "PendingLine is empty after a load");
    for (const std::string& ref : ReferenceLists(state.Keywords))
        FUZZ_CHECK(ref.empty(), "a failed load leaves no reference");
}

}  // namespace quillon::fuzz
