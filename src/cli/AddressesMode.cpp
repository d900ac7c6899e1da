#include "AddressesMode.h"

#include "OutputFile.h"
#include "ProgramArguments.h"
#include "ProgramLoad.h"
#include "listing/ListingArea.h"
#include "renumber/LineLayout.h"

namespace quillon {

void RunAddresses(ListerRun& run) {
    if (!CheckProgramArguments(run)) return;
    const ListerOptions& options = run.options;
    TokenizeOptions tokenize;
    if (options.base) tokenize.base = *options.base;
    StringListingArea kept;
    ProgramState state(kept);
    for (const std::string& arg : options.files) {
        const ResolvedInput input = ResolveInput(arg);
        if (!IsProgramArgument(input, run)) continue;
        const ByteSource source = input.Source();
        const ProgramKind kind = KindAsAsked(source, input.name.KindName(), options);
        const LoadResult loaded = LoadForListing(state, source, kind, arg, false, run);
        if (!loaded.Loaded()) continue;
        std::string bytes;
        if (!ReadProgramBytes(source, arg, run, bytes)) continue;
        const ProgramLayout layout = LayoutOfProgram(bytes, kind, tokenize);
        // A listing that does not tokenize has no addresses; a program cut
        // short has them up to the cut, which the load has told of.
        if (layout.lines.empty() && !layout.problem.empty()) {
            run.report.Fail(arg, layout.problem + ": no line has an address");
            continue;
        }
        const std::string addressed = AddressedListing(loaded.listing, kind, layout);
        const Utf16Listing shown(addressed, options);
        if (options.outPath.empty()) {
            run.out.Write(shown.Text());
        } else {
            WriteOutputFile(run, SavedBytes(shown.Text(), options));
        }
    }
}

}  // namespace quillon
