#pragma once

// The character fonts of the C-BIOS main ROMs, read from the ROM files when
// Quillon is built (tools/read-cbios-fonts.py). C-BIOS, the free MSX BIOS,
// is under the BSD-2-Clause licence.

#include <array>
#include <cstdint>

namespace quillon::cbios_fonts {

// 256 characters of 8 rows, one byte a row from the top, bit 7 the leftmost
// pixel: the layout of an MSX font in ROM and in the VDP's pattern table.
using FontBitmap = std::array<std::uint8_t, 256 * 8>;

extern const FontBitmap International;  // cbios_main_msx1.rom
extern const FontBitmap Japanese;       // cbios_main_msx1_jp.rom
extern const FontBitmap Brazilian;      // cbios_main_msx1_br.rom

}  // namespace quillon::cbios_fonts
