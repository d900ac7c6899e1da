#include "TokenDecoder.h"

#include "LineAddresses.h"
#include "LineDecoder.h"

namespace quillon {

namespace {

// Walks through the program once, without output, for the memory address of
// every line.
LineAddresses CollectLineAddresses(const KeywordModel& keywords, BufferedFile& file) {
    LineAddresses addresses;
    ProgramReader reader(file);
    if (!file.IsOpen() || reader.ReadProgramByte() != 0xFF) return addresses;
    StringListingArea unused;
    ListingBuilder scratch(unused);
    const KeywordSpellings spellings(keywords);
    const LineContext context{keywords, nullptr, scratch, nullptr, spellings};
    int firstLink = 0;
    for (int lines = 0;; ++lines) {
        const std::int64_t offset = file.Offset();
        if (lines == 1) addresses.SetSecondLine(firstLink, offset);
        const int link = reader.ReadProgramWord();
        if (link == 0) break;
        if (lines == 0) firstLink = link;
        const int number = reader.ReadProgramWord();
        addresses.Add(offset, number);
        // Both renderings read the same bytes; this one leaves the viewer's
        // decoder with a single caller, which the compiler then inlines.
        const bool valid = LineDecoder<Rendering::Msx>(context, reader, number).Run();
        scratch.PendingLine.clear();
        if (!valid) break;
    }
    return addresses;
}

LoadStatus Decode(ProgramState& state, BufferedFile& file, const DecodeOptions& options,
                  const LineAddresses* addresses, bool crossReference, LoadProgress* progress) {
    ProgramReader reader(file);
    if (reader.ReadProgramByte() != 0xFF)
        return file.ReadFailed() ? LoadStatus::ReadFailed : LoadStatus::NotMsxBasic;
    const KeywordSpellings spellings(state.Keywords);
    KeywordModel* const references = crossReference ? &state.Keywords : nullptr;
    const LineContext context{state.Keywords, references, state.Builder, addresses, spellings};
    const bool msx = options.rendering == Rendering::Msx;
    while (reader.ReadProgramWord() != 0) {
        if (progress != nullptr && !progress->GoOn(file.Offset())) return LoadStatus::Cancelled;
        const int lineNumber = reader.ReadProgramWord();
        ++state.CurrentFile.rowc;
        state.CurrentFile.lastLine = lineNumber;
        const bool valid =
            msx ? LineDecoder<Rendering::Msx>(context, reader, lineNumber).RunLine()
                : LineDecoder<Rendering::Viewer>(context, reader, lineNumber).RunLine();
        if (!valid) return LoadStatus::Corrupted;
    }
    // A read error reads as zeros, which end the program early: a listing cut
    // short must not pass for the whole program.
    if (file.ReadFailed()) return LoadStatus::ReadFailed;
    // The end of the file does the same; what was there is listed, and the
    // caller is told.
    state.CurrentFile.endsEarly = reader.RanOut();
    return LoadStatus::Ok;
}

}  // namespace

LoadStatus DecodeTokenFile(ProgramState& state, BufferedFile& file, const ByteSource& source,
                           const DecodeOptions& options, bool crossReference,
                           LoadProgress* progress) {
    if (options.rendering == Rendering::Msx) {
        // A pointer may name a line further on: the addresses of all lines
        // come first, from a reading of their own.
        BufferedFile first = source.Open();
        const LineAddresses addresses = CollectLineAddresses(state.Keywords, first);
        return Decode(state, file, options, &addresses, crossReference, progress);
    }
    return Decode(state, file, options, nullptr, crossReference, progress);
}

}  // namespace quillon
