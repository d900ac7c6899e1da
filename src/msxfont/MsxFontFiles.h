#pragma once

// The MSX fonts as TrueType files, built from MsxGlyphs() when Quillon is
// built (tools/make-msx-fonts.py): one font per character set, named
// "Quillon MSX NAME" after the set's short name.

#include <span>

#include "charset/CharacterSet.h"

namespace quillon {

// The font file for set; empty for a set no font was built for.
std::span<const unsigned char> MsxFontFile(CharacterSet set);

}  // namespace quillon
