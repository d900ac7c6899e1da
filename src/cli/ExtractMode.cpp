#include "ExtractMode.h"

#include <vector>

#include "ImageArgument.h"
#include "ProgramLoad.h"
#include "output/ExtractDirectory.h"

namespace quillon {

namespace {

struct Program {
    std::string name;  // IMAGE::NAME
    std::string leaf;  // the member's own file name
    std::string kindName;
    std::string bytes;
};

// The programs of the image an argument names, in image order, with the
// listing of the image; nullopt when it cannot be listed (told).
std::optional<ImageListing> ProgramsOf(const std::string& arg, std::vector<Program>& programs,
                                       ListerRun& run) {
    const MemberVisitor keep = [&](const ImageMember& member, const MemberBytes& got) {
        if (IsBasicKind(member.kind) && got.error.empty())
            programs.push_back({JoinMemberName(arg, member.name), MemberLeafName(member.name),
                                member.name, got.bytes});
    };
    return ListImageArgument(arg, run, &keep);
}

}  // namespace

void RunExtract(ListerRun& run) {
    ExtractDirectory dir;
    if (!dir.Open(run.options.modeValue)) return run.report.FailLine(dir.Error());
    StringListingArea area;
    ProgramState state(area);
    for (const std::string& arg : run.options.files) {
        std::vector<Program> programs;
        const std::optional<ImageListing> listing = ProgramsOf(arg, programs, run);
        if (!listing) continue;
        for (const Program& program : programs) {
            const ByteSource source = ByteSource::Memory(program.bytes);
            const LoadResult loaded =
                LoadForListing(state, source, KindAsAsked(source, program.kindName, run.options),
                               program.name, false, run);
            if (!loaded.Loaded()) continue;
            const Utf16Listing shown(loaded.listing, run.options);
            const ExtractDirectory::Written written =
                dir.Write(program.leaf, SavedBytes(shown.Text(), run.options));
            if (!written.error.empty()) {
                run.report.FailLine(written.error);
                continue;
            }
            if (written.wanted != written.path)
                run.report.WarnLine(written.wanted + " is taken: " + program.name + " written as " +
                                    written.path);
            run.out.Write(program.name + "\t" + written.path + "\n");
        }
        // An image inside that is over a limit or damaged was not extracted.
        TellUnread(arg, *listing, run);
        for (const ImageMember& member : listing->members) TellDamaged(arg, member, run);
    }
}

}  // namespace quillon
