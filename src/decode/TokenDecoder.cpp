#include "TokenDecoder.h"

#include "ProgramDecoder.h"
#include "shared/ProgramKind.h"

namespace quillon {

LineAddresses CollectLineAddresses(const KeywordModel& keywords, BufferedFile& file) {
    LineAddresses addresses;
    if (!file.IsOpen()) return addresses;
    LookaheadReader in(file);
    std::string unused;
    DecodeBuffer nowhere(nullptr, unused);
    const KeywordSpellings spellings(keywords);
    const DecodeContext context{keywords, nullptr, nullptr, spellings};
    // Both renderings read the same bytes; this one leaves the viewer's
    // decoder with a single caller, which the compiler then inlines.
    ProgramDecoder<Rendering::Msx, false> decoder(context, in, nowhere);
    if (decoder.ReadByte() != TokenizedFileMark) return addresses;
    int firstLink = 0;
    for (int lines = 0;; ++lines) {
        const std::int64_t offset = decoder.Offset();
        if (lines == 1) addresses.SetSecondLine(firstLink, offset);
        // The rest of a long program lies out of a pointer's reach.
        if (addresses.Beyond(offset)) break;
        const int link = decoder.ReadWord();
        if (link == 0) break;
        if (lines == 0) firstLink = link;
        const int number = decoder.ReadWord();
        addresses.Add(offset, number);
        if (!decoder.Line(number)) break;
    }
    return addresses;
}

void RecordProgramReferences(KeywordModel& keywords, BufferedFile& file) {
    if (!file.IsOpen()) return;
    LookaheadReader in(file);
    std::string unused;
    DecodeBuffer nowhere(nullptr, unused);
    const KeywordSpellings spellings(keywords);
    const DecodeContext context{keywords, &keywords, nullptr, spellings};
    // The viewer's rendering records what the MSX one does: the same tokens.
    ProgramDecoder<Rendering::Viewer, true> decoder(context, in, nowhere);
    if (decoder.ReadByte() != TokenizedFileMark) return;
    while (decoder.ReadWord() != 0)
        if (!decoder.Line(decoder.ReadWord())) break;
}

namespace {

template <Rendering rendering, bool crossReference>
LoadStatus Decode(ProgramState& state, BufferedFile& file, const LineAddresses* addresses,
                  LoadProgress* progress) {
    LookaheadReader in(file);
    DecodeBuffer out(&state.Area, state.Builder.PendingLine);
    const KeywordSpellings spellings(state.Keywords);
    KeywordModel* const references = crossReference ? &state.Keywords : nullptr;
    const DecodeContext context{state.Keywords, references, addresses, spellings};
    ProgramDecoder<rendering, crossReference> decoder(context, in, out);
    if (decoder.ReadByte() != TokenizedFileMark)
        return file.ReadFailed() ? LoadStatus::ReadFailed : LoadStatus::NotMsxBasic;
    TFile& current = state.CurrentFile;
    // Without a callback no line needs to know its offset.
    LoadProgress* const reports = progress != nullptr && progress->Reports() ? progress : nullptr;
    const LoadStatus status = [&] {
        while (decoder.ReadWord() != 0) {
            if (reports != nullptr && reports->Due(decoder.Offset())) {
                // What the caller may look at meanwhile is all there.
                decoder.HandOverLines();
                if (!reports->GoOn(decoder.Offset())) return LoadStatus::Cancelled;
            }
            const int lineNumber = decoder.ReadWord();
            ++current.rowc;
            current.lastLine = lineNumber;
            if (!decoder.Line(lineNumber)) return LoadStatus::Corrupted;
        }
        // A read error reads as zeros, which end the program early: a listing
        // cut short must not pass for the whole program.
        if (file.ReadFailed()) return LoadStatus::ReadFailed;
        // The end of the file does the same; what was there is listed, and
        // the caller is told.
        current.endsEarly = decoder.RanOut();
        return LoadStatus::Ok;
    }();
    decoder.HandOverLines();
    return status;
}

template <Rendering rendering>
LoadStatus Decode(ProgramState& state, BufferedFile& file, const LineAddresses* addresses,
                  bool crossReference, LoadProgress* progress) {
    return crossReference ? Decode<rendering, true>(state, file, addresses, progress)
                          : Decode<rendering, false>(state, file, addresses, progress);
}

}  // namespace

LoadStatus DecodeTokenFile(ProgramState& state, BufferedFile& file, const DecodeOptions& options,
                           const LineAddresses* addresses, bool crossReference,
                           LoadProgress* progress) {
    if (options.rendering == Rendering::Msx)
        return Decode<Rendering::Msx>(state, file, addresses, crossReference, progress);
    return Decode<Rendering::Viewer>(state, file, nullptr, crossReference, progress);
}

}  // namespace quillon
