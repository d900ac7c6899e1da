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
    // By the name's kind, as the viewer chooses it.
    LoadResult ByName(const std::string& path) {
        return IsTokenizedName(path) ? TokenizedFile(path) : AsciiFile(path);
    }
    LoadResult Load(const ByteSource& source, ProgramKind kind,
                    Rendering rendering = Rendering::Viewer) {
        LoadOptions options;
        options.kind = kind;
        options.decode.rendering = rendering;
        options.crossReference = crossReference;
        const LoadResult result = LoadProgram(state, source, options);
        loaded_ = result.Loaded();
        return result;
    }

    // What the last load leaves to show: the listing, which the area has
    // handed over to ListingText, or the area's own text after a failure.
    const std::string& Shown() const { return loaded_ ? state.ListingText : area.text; }

    std::string Refs(int tokenId) const { return state.Keywords.Entry(tokenId).ref; }

    // Whether the loads record the cross-reference.
    bool crossReference = true;

  private:
    bool loaded_ = false;
};

}  // namespace quillon::test
