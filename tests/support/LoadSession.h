#pragma once

#include <string>
#include <string_view>

#include "listing/ProgramState.h"
#include "load/ProgramLoader.h"

namespace quillon::test {

// A program-wide state over a string listing, as the command-line lister has
// it, and loads into it by the one entry every caller uses.
struct Session {
    StringListingArea area;
    ProgramState state{area};

    LoadResult Tokenized(std::string_view bytes, Rendering rendering = Rendering::Viewer) {
        return Load(ByteSource::Memory(bytes), ProgramKind::Tokenized, rendering);
    }
    LoadResult Ascii(std::string_view bytes) {
        return Load(ByteSource::Memory(bytes), ProgramKind::Ascii);
    }
    LoadResult TokenizedFile(const std::string& path, Rendering rendering = Rendering::Viewer) {
        return Load(ByteSource::File(path), ProgramKind::Tokenized, rendering);
    }
    LoadResult AsciiFile(const std::string& path) {
        return Load(ByteSource::File(path), ProgramKind::Ascii);
    }
    // As the kind its content, or else its name, tells, as the viewer and the lister choose it.
    LoadResult ByKind(const std::string& path) {
        const ByteSource source = ByteSource::File(path);
        return Load(source, KindOfProgram(source));
    }
    LoadResult Load(const ByteSource& source, ProgramKind kind,
                    Rendering rendering = Rendering::Viewer) {
        LoadOptions options;
        options.kind = kind;
        options.decode.rendering = rendering;
        options.crossReference = crossReference;
        options.msxReading = msxReading;
        const LoadResult result = LoadProgram(state, source, options);
        loaded_ = result.Loaded();
        return result;
    }

    // What the last load leaves to show: the listing, which the area has
    // handed over to ListingText, or the area's own text after a failure.
    const std::string& Shown() const { return loaded_ ? state.ListingText : area.text; }

    std::string Refs(int tokenId) const { return state.Keywords.Entry(tokenId).ref; }

    // Whether the loads record the cross-reference, and of an ASCII listing
    // as MSX-BASIC reads it.
    bool crossReference = true;
    bool msxReading = false;

  private:
    bool loaded_ = false;
};

}  // namespace quillon::test
