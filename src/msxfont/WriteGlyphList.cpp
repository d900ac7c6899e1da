// Writes the glyphs of MsxGlyphs() for every offered set as text, for
// tools/make-msx-fonts.py to build the MSX fonts from:
//
//   set NAME
//   HEX-CHARACTER HEX-ROWS        (one line a glyph: "41 3844447C44440000")
//
// Run by the build: quillon-msx-glyphs OUT.txt
#include <cstdio>

#include "MsxGlyphs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: quillon-msx-glyphs OUT.txt\n", stderr);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    for (const quillon::CharacterSetInfo& info : quillon::CharacterSets()) {
        std::fprintf(out, "set %.*s\n", static_cast<int>(info.name.size()), info.name.data());
        for (const quillon::ShownGlyph& glyph : quillon::MsxGlyphs(info.set).glyphs) {
            std::fprintf(out, "%X ", static_cast<unsigned>(glyph.character));
            for (const std::uint8_t row : glyph.rows) std::fprintf(out, "%02X", row);
            std::fputc('\n', out);
        }
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
