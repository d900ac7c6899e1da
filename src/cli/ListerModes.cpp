#include "ListerModes.h"

#include "ExtractMode.h"
#include "ListingMode.h"
#include "MemberListMode.h"
#include "ProgramMapOutputs.h"
#include "TokenizeMode.h"

namespace quillon {

namespace {

// --ls and --extract take --as, --msx and --charset as the listing does:
// --extract writes with them, --ls has no use for them.
constexpr unsigned Reading = TakesKind | TakesMsx | TakesCharset;

constexpr ListerMode Modes[] = {
    {"", "", Reading | TakesOutFile | TakesOutputs, RunListing},
    {"--ls", "", Reading, RunMemberList},
    {"--extract", "DIR", Reading, RunExtract},
    {"--tokenize", "", TakesOutFile | TakesBase | OneFileOnly, RunTokenize},
};

constexpr ListingOutput Outputs[] = {
    {"", false, PrintListing},
    {"--xref", true, PrintCrossReference},
    {"--stats", false, PrintCounts},
    {"--jumps", false, PrintJumps},
    {"--variables", false, PrintVariables},
    {"--check", false, PrintFindings},
};

}  // namespace

std::span<const ListerMode> ListerModes() {
    return Modes;
}

std::span<const ListingOutput> ListingOutputs() {
    return Outputs;
}

}  // namespace quillon
