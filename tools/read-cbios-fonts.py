#!/usr/bin/env python3
"""Writes the character fonts of the C-BIOS main ROMs as a C++ source file.

Run by the build, which compiles what it writes:

    tools/read-cbios-fonts.py ROMDIR OUT.cpp

ROMDIR holds the C-BIOS ROM files (the Debian package cbios installs them in
/usr/share/cbios). Each main ROM is the BIOS of an MSX1; its bytes 4 and 5
are the BIOS's pointer to its font, 256 characters of 8 bytes, one byte a
row from the top, bit 7 the leftmost pixel. A pointer that does not lead to
a font (out of the ROM, or a space that is not blank) is refused, so that a
changed ROM never builds a font of random bytes.
"""
import os
import sys

# Table name in the C++ file, ROM file.
FONTS = [
    ("International", "cbios_main_msx1.rom"),
    ("Japanese", "cbios_main_msx1_jp.rom"),
    ("Brazilian", "cbios_main_msx1_br.rom"),
]

FONT_BYTES = 256 * 8
# The BIOS's own code and tables come before the font: a pointer into the
# first bytes (the jump table) is no font.
FIRST_FONT_ADDRESS = 0x0100


def read_font(path):
    with open(path, "rb") as f:
        rom = f.read()
    if len(rom) < 6:
        sys.exit(f"{path}: too short for a BIOS ({len(rom)} bytes)")
    address = rom[4] | rom[5] << 8
    if address < FIRST_FONT_ADDRESS or address + FONT_BYTES > len(rom):
        sys.exit(f"{path}: the font pointer 0x{address:04X} does not lead to "
                 f"{FONT_BYTES} bytes inside the ROM of {len(rom)} bytes")
    font = rom[address:address + FONT_BYTES]
    if any(font[0x20 * 8:0x21 * 8]):
        sys.exit(f"{path}: the font at 0x{address:04X} has no blank space (code 0x20)")
    return address, font


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: read-cbios-fonts.py ROMDIR OUT.cpp")
    directory, out = sys.argv[1], sys.argv[2]
    lines = [
        "// Written by tools/read-cbios-fonts.py from the C-BIOS ROMs; do not edit.",
        "// C-BIOS is Copyright (c) 2002-2014 the C-BIOS authors, BSD-2-Clause.",
        '#include "msxfont/CbiosFonts.h"',
        "",
        "namespace quillon::cbios_fonts {",
        "",
    ]
    for name, rom in FONTS:
        address, font = read_font(os.path.join(directory, rom))
        lines.append(f"// {rom}, font at 0x{address:04X}")
        lines.append(f"const FontBitmap {name} = {{{{")
        for code in range(256):
            row = ", ".join(f"0x{b:02X}" for b in font[code * 8:code * 8 + 8])
            lines.append(f"    {row},  // 0x{code:02X}")
        lines.append("}};")
        lines.append("")
    lines.append("}  // namespace quillon::cbios_fonts")
    text = "\n".join(lines) + "\n"
    # Left alone when unchanged, so that a new configure rebuilds nothing.
    if os.path.exists(out):
        with open(out, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
