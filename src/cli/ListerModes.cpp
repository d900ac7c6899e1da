#include "ListerModes.h"

#include "AddressesMode.h"
#include "ExtractMode.h"
#include "ListingMode.h"
#include "MemberListMode.h"
#include "ProgramMapOutputs.h"
#include "PutMode.h"
#include "RemoveMode.h"
#include "RenumberMode.h"
#include "TokenizeMode.h"

namespace quillon {

namespace {

// --ls and --extract take --as, --msx and --charset as the listing does:
// --extract writes with them, --ls has no use for them.
constexpr unsigned Reading = TakesKind | TakesMsx | TakesCharset;

constexpr ListerMode Modes[] = {
    {"", "", Reading | TakesOutFile | TakesDisk | TakesOutputs, RunListing},
    {"--ls", "", Reading, RunMemberList},
    {"--extract", "DIR", Reading, RunExtract},
    {"--tokenize", "", TakesOutFile | TakesDisk | TakesBase | OneFileOnly, RunTokenize},
    // RENUM's arguments, which may be left out.
    {"--renum", "[NEW[,OLD[,STEP]]]",
     TakesKind | TakesOutFile | TakesDisk | TakesBase | OneFileOnly, RunRenumber},
    {"--addresses", "", Reading | TakesOutFile | TakesDisk | TakesBase, RunAddresses},
    // Writing into disk and cassette images.
    {"--put", "IMAGE", TakesDisk, RunPut},
    {"--rm", "", 0, RunRemove},
};

constexpr ListingOutput Outputs[] = {
    {"", false, ListingUse::Streamed, nullptr},
    {"--xref", true, ListingUse::None, PrintCrossReference},
    {"--stats", false, ListingUse::None, PrintCounts},
    // A listing is mapped from its lines.
    {"--jumps", false, ListingUse::Whole, PrintJumps},
    {"--variables", false, ListingUse::Whole, PrintVariables},
    {"--check", false, ListingUse::WholeAscii, PrintFindings},
};

}  // namespace

std::span<const ListerMode> ListerModes() {
    return Modes;
}

std::span<const ListingOutput> ListingOutputs() {
    return Outputs;
}

}  // namespace quillon
