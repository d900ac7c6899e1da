#!/usr/bin/env python3
"""Builds the viewer's MSX fonts: one TrueType font per character set, whose
glyphs are the 8x8 bitmaps of the MSX drawn as square pixels, and writes them
into a C++ source file as byte arrays.

Run by the build:

    tools/make-msx-fonts.py GLYPHS.txt OUT.cpp [TTF-DIR]

GLYPHS.txt is what quillon-msx-glyphs writes: "set NAME" lines, each
followed by lines "HEX-CHARACTER HEX-ROWS" (8 rows from the top, bit 7 the
leftmost pixel). Each glyph sits at the Unicode character the listing pane
shows for it, so the pane's text is drawn in the MSX's letters as it is.
TTF-DIR, when given, also gets the fonts as files, to look at.

Every glyph is one cell wide, 8 pixels by 8: an em of 1024 units, a pixel of
128, 7 rows above the baseline and 1 below, no line gap. At 8 pixels per em
(or 16, 24, 32) every pixel edge falls on a device pixel, so the font draws
exactly the bitmap when it is drawn without smoothing and without hinting.
"""
import os
import sys
from io import BytesIO

from fontTools.fontBuilder import FontBuilder
from fontTools.ttLib import newTable
from fontTools.ttLib.tables.O_S_2f_2 import Panose
from fontTools.pens.ttGlyphPen import TTGlyphPen

PIXEL = 128
CELL = 8 * PIXEL
ASCENT = 7 * PIXEL
DESCENT = PIXEL


def read_glyphs(path):
    sets = []
    with open(path, encoding="ascii") as f:
        for number, line in enumerate(f, 1):
            words = line.split()
            if len(words) == 2 and words[0] == "set":
                sets.append((words[1], {}))
            elif len(words) == 2 and sets and len(words[1]) == 16:
                rows = bytes.fromhex(words[1])
                sets[-1][1][int(words[0], 16)] = rows
            else:
                sys.exit(f"{path}:{number}: not a glyph line: {line!r}")
    return sets


def outline(rows):
    pen = TTGlyphPen(None)
    boxes = []
    # Each run of lit pixels in a row, joined with the same run in the rows
    # below it: (column, top row, width, height).
    open_runs = {}
    for y in range(9):
        runs = set()
        if y < 8:
            x = 0
            while x < 8:
                if rows[y] & (0x80 >> x):
                    start = x
                    while x < 8 and rows[y] & (0x80 >> x):
                        x += 1
                    runs.add((start, x - start))
                else:
                    x += 1
        for run in [r for r in open_runs if r not in runs]:
            top = open_runs.pop(run)
            boxes.append((run[0], top, run[1], y - top))
        for run in runs:
            open_runs.setdefault(run, y)
    xmin = None
    for column, row, width, height in sorted(boxes, key=lambda b: (b[1], b[0])):
        left, right = column * PIXEL, (column + width) * PIXEL
        top = ASCENT - row * PIXEL
        bottom = ASCENT - (row + height) * PIXEL
        # Clockwise, as TrueType wants an outer contour.
        pen.moveTo((left, top))
        pen.lineTo((right, top))
        pen.lineTo((right, bottom))
        pen.lineTo((left, bottom))
        pen.closePath()
        xmin = left if xmin is None else min(xmin, left)
    return pen.glyph(), xmin or 0


def MonospacedPanose():
    panose = Panose()
    for field in ("bFamilyType", "bSerifStyle", "bWeight", "bProportion", "bContrast",
                  "bStrokeVariation", "bArmStyle", "bLetterForm", "bMidline", "bXHeight"):
        setattr(panose, field, 0)
    panose.bFamilyType = 2  # Latin text
    panose.bProportion = 9  # monospaced
    return panose


def glyph_name(ch):
    return f"uni{ch:04X}" if ch <= 0xFFFF else f"u{ch:05X}"


def build_font(set_name, glyphs):
    family = f"Quillon MSX {set_name}"
    order = [".notdef"] + [glyph_name(ch) for ch in sorted(glyphs)]
    fb = FontBuilder(CELL, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({ch: glyph_name(ch) for ch in glyphs})
    outlines = {".notdef": TTGlyphPen(None).glyph()}
    metrics = {".notdef": (CELL, 0)}
    for ch, rows in glyphs.items():
        glyph, xmin = outline(rows)
        outlines[glyph_name(ch)] = glyph
        metrics[glyph_name(ch)] = (CELL, xmin)
    fb.setupGlyf(outlines)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT, lineGap=0)
    fb.setupNameTable({
        "familyName": family,
        "styleName": "Regular",
        "copyright": "Glyphs from C-BIOS, Copyright 2002-2014 the C-BIOS authors, "
                     "BSD-2-Clause licence",
        "uniqueFontIdentifier": family,
        "fullName": family,
        "psName": family.replace(" ", ""),
    })
    fb.setupOS2(version=4, sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
                usWinAscent=ASCENT, usWinDescent=DESCENT, xAvgCharWidth=CELL,
                fsType=0, fsSelection=0x40 | 0x80,  # regular, use the typo metrics
                panose=MonospacedPanose())
    fb.setupPost(isFixedPitch=1)
    # No grid fitting, no grey levels, at every size.
    gasp = newTable("gasp")
    gasp.version = 1
    gasp.gaspRange = {0xFFFF: 0}
    fb.font["gasp"] = gasp
    data = BytesIO()
    fb.save(data)
    return family, data.getvalue()


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: make-msx-fonts.py GLYPHS.txt OUT.cpp [TTF-DIR]")
    sets = read_glyphs(sys.argv[1])
    lines = [
        "// Written by tools/make-msx-fonts.py; do not edit.",
        "// The glyphs are C-BIOS's: Copyright 2002-2014 the C-BIOS authors, BSD-2-Clause.",
        '#include "msxfont/MsxFontFiles.h"',
        "",
        "#include <array>",
        "#include <string_view>",
        "",
        "namespace quillon {",
        "",
        "namespace {",
        "",
    ]
    entries = []
    for index, (name, glyphs) in enumerate(sets):
        family, data = build_font(name, glyphs)
        if len(sys.argv) == 4:
            with open(os.path.join(sys.argv[3], f"msx-{name}.ttf"), "wb") as f:
                f.write(data)
        lines.append(f"// {family}: {len(glyphs)} glyphs")
        lines.append(f"constexpr unsigned char Font{index}[] = {{")
        for start in range(0, len(data), 16):
            lines.append("    " + ", ".join(f"0x{b:02X}" for b in data[start:start + 16]) + ",")
        lines.append("};")
        lines.append("")
        entries.append((name, index))
    lines.append("struct Entry {")
    lines.append("    std::string_view set;")
    lines.append("    std::span<const unsigned char> file;")
    lines.append("};")
    lines.append(f"constexpr std::array<Entry, {len(entries)}> Fonts = {{{{")
    for name, index in entries:
        lines.append(f'    {{"{name}", Font{index}}},')
    lines.append("}};")
    lines.append("")
    lines.append("}  // namespace")
    lines.append("")
    lines.append("std::span<const unsigned char> MsxFontFile(CharacterSet set) {")
    lines.append("    for (const Entry& entry : Fonts)")
    lines.append("        if (entry.set == Describe(set).name) return entry.file;")
    lines.append("    return {};")
    lines.append("}")
    lines.append("")
    lines.append("}  // namespace quillon")
    with open(sys.argv[2], "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
