#include "ListingMode.h"

#include "ListerDestination.h"
#include "OutputFile.h"
#include "ProgramArguments.h"
#include "ProgramLoad.h"
#include "charset/Utf8ListingConversion.h"
#include "input/InputResolver.h"

namespace quillon {

void RunListing(ListerRun& run) {
    if (!CheckProgramArguments(run)) return;
    const ListerOptions& options = run.options;
    const ListingOutput& output = *options.output;
    // The listing is written as it is decoded, unless an output reads it whole.
    const bool wholeAscii = output.listing == ListingUse::WholeAscii;
    StringListingArea kept;
    ListerDestination target(run);
    ProgramState keptState(kept);
    ProgramState streamedState(target.Area());
    for (const std::string& arg : options.files) {
        const ResolvedInput input = ResolveInput(arg);
        if (!IsProgramArgument(input, run)) continue;
        const ByteSource source = input.Source();
        const ProgramKind kind = KindAsAsked(source, input.name.KindName(), options);
        const bool whole =
            output.listing == ListingUse::Whole || (wholeAscii && kind != ProgramKind::Tokenized);
        ProgramState& state = whole ? keptState : streamedState;
        const LoadResult loaded = LoadForListing(state, source, kind, arg, output.crossReference,
                                                 run, whole ? nullptr : &target);
        if (!whole) target.End(loaded);
        if (!loaded.Loaded()) continue;
        if (whole && !options.outPath.empty()) {
            const Utf16Listing shown(loaded.listing, options);
            WriteOutputFile(run, SavedBytes(shown.Text(), options));
        }
        if (output.print != nullptr) output.print({arg, source, kind, loaded, state}, run);
    }
}

// Keyword names are ASCII, but a set may draw one of their characters
// differently: jp draws the integer division sign as a yen sign, kr as a won
// sign.
void PrintCrossReference(const ListedProgram& program, ListerRun& run) {
    const KeywordModel& keywords = program.state.Keywords;
    const std::optional<CharacterSet>& charset = run.options.charset;
    const std::vector<std::string> items = program.state.Keywords.FillTokenList();
    // Each list is written from where the load recorded it: the lists of a
    // long program are most of its memory, and a copy of them would double it.
    for (std::size_t item = 0; item < items.size(); ++item) {
        run.out.Write((charset ? ListingAsUtf8(items[item], *charset) : items[item]) + '\t');
        keywords.WriteReferences(keywords.UsedTokenIds[item],
                                 [&](std::string_view piece) { run.out.Write(piece); });
        run.out.Write("\n");
    }
}

void PrintCounts(const ListedProgram& program, ListerRun& run) {
    run.out.Write("bytes=" + std::to_string(program.loaded.size) +
                  "\nlines=" + std::to_string(program.loaded.rowc) + "\n");
}

}  // namespace quillon
