#include "ProgramLoad.h"

#include "ListerDestination.h"
#include "charset/Utf8ListingConversion.h"
#include "output/AsciiListingWriter.h"

namespace quillon {

ProgramKind KindAsAsked(const ByteSource& source, std::string_view kindName,
                        const ListerOptions& options) {
    return options.kind ? *options.kind : KindOfProgram(source, kindName);
}

LoadResult LoadForListing(ProgramState& state, const ByteSource& source, ProgramKind kind,
                          std::string_view name, bool crossReference, ListerRun& run,
                          const ListerDestination* target) {
    LoadOptions load;
    load.decode = run.options.decode;
    load.crossReference = crossReference;
    // --msx --xref: a listing's keywords as MSX-BASIC reads them.
    load.msxReading = run.options.decode.rendering == Rendering::Msx;
    // --xref writes each keyword's lines from where the load recorded them.
    load.joinReferences = false;
    load.kind = kind;
    const std::int64_t shownBefore = target != nullptr ? target->ShownBytes() : 0;
    LoadResult loaded = LoadProgram(state, source, load);
    if (!loaded.Loaded()) {
        std::string text = FailureText(loaded);
        // A long listing is written as it is decoded: what came before the
        // damage or the read error is out already, and is not the whole.
        if (target != nullptr && target->ShownBytes() > shownBefore)
            text += ": only part of the listing was written";
        run.report.Fail(name, text);
    } else {
        for (const std::string& warning : {EndsEarlyWarning(loaded), UnreadLinesWarning(loaded)})
            if (!warning.empty()) run.report.Warn(name, warning);
    }
    return loaded;
}

Utf16Listing::Utf16Listing(std::string_view listing, const ListerOptions& options) {
    if (options.charset) converted_ = ListingAsUtf8(listing, *options.charset);
    text_ = options.charset ? std::string_view(converted_) : listing;
}

std::string SavedBytes(std::string_view shown, const ListerOptions& options) {
    std::string bytes = AsciiListingBytes(shown);
    // SAVE "X",A ends the file with the end-of-file mark of CP/M and
    // MSX-DOS; a UTF-8 file is for other machines, which have no use for it.
    if (options.decode.rendering == Rendering::Msx && !options.charset) bytes += '\x1A';
    return bytes;
}

}  // namespace quillon
