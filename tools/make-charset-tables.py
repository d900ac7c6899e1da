#!/usr/bin/env python3
"""Writes src/charset/CharacterSetTables.cpp from mapping tables of the MSX
video character sets.

Run by hand when a table changes; the build only compiles the written file:

    tools/make-charset-tables.py DIR > src/charset/CharacterSetTables.cpp

DIR holds one text file per set, named MSXVID*.TXT (a prefix before the name is
allowed), with lines "0xCODE<TAB>0xUNICODE<TAB># NAME". Only the sets listed in
SETS are written; a set with two rows for one code, or a row that is not a
single code point, is refused, since the listing shows one character per code.
"""
import glob
import os
import re
import sys

# Table name in the C++ file, file name of the mapping.
SETS = [
    ("International", "MSXVID.TXT"),
    ("Japanese", "MSXVIDJP.TXT"),
    ("Korean", "MSXVIDKR.TXT"),
    ("Russian", "MSXVIDRU.TXT"),
    ("Brazilian", "MSXVIDBR.TXT"),
    ("BrazilianXp800", "MSXVIDBG.TXT"),
    ("BrazilianHotbit11", "MSXVIDBH.TXT"),
    ("Polish", "MSXVIDPL.TXT"),
]

ROW = re.compile(r"^0x([0-9A-Fa-f]{2})\t0x([0-9A-Fa-f]{4,6})(\t.*)?$")


def read_set(path):
    table = [0] * 256
    seen = set()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.startswith("0x"):
                continue
            m = ROW.match(line)
            if not m:
                sys.exit(f"{path}:{number}: not one code point: {line!r}")
            code, scalar = int(m.group(1), 16), int(m.group(2), 16)
            if code in seen:
                sys.exit(f"{path}:{number}: second row for code 0x{code:02X}")
            seen.add(code)
            # U+0000 for code 0 is no character to show: kept as "no mapping".
            if scalar < 0x20 or 0x7F <= scalar < 0xA0 or 0xD800 <= scalar < 0xE000 \
                    or scalar > 0x10FFFF:
                continue
            table[code] = scalar
    return table


def find(directory, name):
    matches = [p for p in glob.glob(os.path.join(directory, "*" + name))
               if os.path.basename(p) == name or os.path.basename(p).endswith("__" + name)]
    if len(matches) != 1:
        sys.exit(f"{name}: found {len(matches)} files in {directory}")
    return matches[0]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.stdout
    out.write("// Written by tools/make-charset-tables.py; do not edit by hand.\n")
    out.write("// The Unicode character that each MSX video code is drawn as, per set;\n")
    out.write("// 0 where the set draws a code that Unicode has no character for.\n")
    out.write('#include "CharacterSetTables.h"\n\n#include <iterator>\n\n')
    out.write("namespace quillon::charset_tables {\n")
    for name, file_name in SETS:
        table = read_set(find(sys.argv[1], file_name))
        out.write(f"\nnamespace {{\nconstexpr char32_t {name}Codes[] = {{\n")
        for row in range(0, 256, 8):
            values = ", ".join(f"0x{v:05X}" for v in table[row:row + 8])
            out.write(f"    {values},  // 0x{row:02X}\n")
        out.write("};\n")
        out.write(f"static_assert(std::size({name}Codes) == 256);\n}}  // namespace\n")
        out.write(f"const VideoTable {name} = std::to_array({name}Codes);\n")
    out.write("\n}  // namespace quillon::charset_tables\n")


main()
