// Every character that an offered MSX set draws is drawn with a real glyph by
// the listing's font or a font Qt falls back to, never as the missing-glyph
// box. The fonts are the ones the package depends on (see
// packaging/CMakeLists.txt); scripts/install-deps.sh installs them here and
// not the recommended CJK font, so a pass says that the dependencies alone
// draw everything.
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <cstdio>
#include <set>
#include <string>

#include "window/WindowFixture.h"

namespace quillon::test {
namespace {

// The fonts that lay out text as the pane does: what they draw ch with, and
// whether any of them lacks a glyph for it (glyph index 0 is the box).
struct Drawn {
    bool real = true;
    QString families;
};
Drawn Draw(const QFont& font, char32_t ch) {
    QTextLayout layout(QString::fromUcs4(&ch, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    Drawn drawn;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty()) drawn.real = false;
    for (const QGlyphRun& run : runs) {
        drawn.families += run.rawFont().familyName() + u' ';
        for (const quint32 glyph : run.glyphIndexes())
            if (glyph == 0) drawn.real = false;
    }
    return drawn;
}

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

TEST_F(WindowTest, EveryCharacterOfEveryOfferedSetHasAGlyph) {
    Start();
    const QFont font = Listing()->font();
    std::string missing;
    std::set<char32_t> checked;
    const auto check = [&](char32_t ch, const std::string& where) {
        if (!checked.insert(ch).second) return;
        const Drawn drawn = Draw(font, ch);
        if (!drawn.real)
            missing +=
                "  U+" + Hex(ch, 4) + " (" + where + ") in " + drawn.families.toStdString() + "\n";
    };
    for (const CharacterSetInfo& info : CharacterSets())
        for (int code = 1; code < 256; ++code)
            if (const char32_t ch = VideoCharacter(info.set, static_cast<unsigned char>(code)))
                check(ch, std::string(info.name) + " 0x" + Hex(static_cast<unsigned>(code), 2));
    // What the pane shows besides the sets' codes: control bytes outside a
    // pair, and codes that Unicode has no character for.
    for (char32_t byte = 0; byte < 0x20; ++byte)
        check(ControlPictures + byte, "control byte 0x" + Hex(byte, 2));
    check(ReplacementCharacter, "no Unicode character");
    EXPECT_GT(checked.size(), 256u);
    EXPECT_TRUE(missing.empty()) << "drawn as the missing-glyph box:\n" << missing;
}

}  // namespace
}  // namespace quillon::test
