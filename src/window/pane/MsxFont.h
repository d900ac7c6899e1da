#pragma once

#include <QFont>
#include <QString>

#include "charset/CharacterSet.h"

namespace quillon {

// The listing in the MSX's own letters: the TrueType font built from the
// C-BIOS glyphs for set (MsxFontFile), registered with the application on
// first use. Every glyph is one 8x8 cell, drawn at scale screen pixels per
// MSX pixel, without smoothing or hinting, so each MSX pixel is a square of
// whole pixels and block graphics meet edge to edge. Characters the font
// lacks (a set without a C-BIOS font of its own) fall to the system's fonts.
QFont MsxFont(CharacterSet set, int scale);

// The scales the zoom keys step through while the MSX font is on.
constexpr int MinMsxScale = 1;
constexpr int MaxMsxScale = 4;
constexpr int DefaultMsxScale = 2;

// What the font menu tells about set's MSX letters when they are not all
// the set's own C-BIOS font: where they come from and what is left to the
// system's fonts; "" for a set with its own font.
QString MsxFontNote(CharacterSet set);

}  // namespace quillon
