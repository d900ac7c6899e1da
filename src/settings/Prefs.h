#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "charset/CharacterSet.h"

namespace quillon {

// The font the listing is drawn in: the system's fixed-pitch font, or the
// MSX's own 8x8 letters (from C-BIOS) for the chosen character set.
enum class FontChoice { System, Msx };

// The window's client-area shape on the screen and the word-wrap choice, as
// kept in "Quillon.ini". A Wrap other than 0 means word wrap on.
//
// The choices after Wrap came later. Each is written as an extra KEY=value
// line after the six, and only when it differs from its default here, so a
// file of defaults is the six lines that older versions read and write, and
// older versions skip the extra keys.
struct TPrefs {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t W = 0;
    std::int32_t H = 0;
    std::int32_t Wrap = 0;
    // "Colours=": the listing's colouring, 0 for off.
    std::int32_t Colours = 1;
    // "Zoom=": steps the listing's font is enlarged (negative: reduced) from
    // its usual size; the window keeps it within what it can show.
    std::int32_t Zoom = 0;
    // "Charset=": the character set the listing is shown in, by its short
    // name ("jp", read in any letter case); a name this version does not
    // know gives the default.
    CharacterSet Charset = DefaultCharacterSet;
    // "Font=": "msx" or "system"; any other value gives the default.
    FontChoice Font = FontChoice::System;
    // "MsxScale=": screen pixels per MSX pixel in the MSX font; the window
    // keeps it within what it offers.
    std::int32_t MsxScale = 2;
    // "AsciiScan=msx": an ASCII listing's keywords, colours and places read
    // from the lines MSX-BASIC's cruncher makes of it, instead of by the
    // scanner's text rules; any other value gives the scanner.
    bool MsxReading = false;

    bool operator==(const TPrefs&) const = default;
};

inline constexpr const char* PrefsFileName = "Quillon.ini";

// Reads key=value lines into prefs. Lax on purpose: any line order, keys in
// any letter case (but not trimmed), other lines skipped, LF or CR LF ends,
// the last occurrence of a key wins and a missing key keeps its value.
void ReadPrefsText(std::string_view text, TPrefs& prefs);

// The six CR LF lines written for a window shape (X, Y, W, H) and its Wrap,
// then one line for each later choice that differs from its default.
std::string PrefsText(const TPrefs& shape);

// Where a first run places the window: at half of what is left of each
// desktop dimension after 500 pixels, the same 500 for the width and the
// height, truncated toward zero. That is near the centre for the 530 x 340
// window on any desktop, and negative on one under 500 pixels. Wrap is kept.
TPrefs FirstRunPrefs(TPrefs prefs, std::int32_t desktopWidth, std::int32_t desktopHeight);

// The file is six short lines and a few more: what lies beyond this much of
// it is not read, so that a huge file (2 GB of junk) costs no wait; a file of
// 100,000 lines is still read whole, in a few milliseconds.
inline constexpr std::size_t MaxPrefsBytes = 2 << 20;

// ReadPrefsText over the file at path (its first MaxPrefsBytes); false, with
// prefs untouched, when the file cannot be opened or is not a regular file (a
// FIFO, a device, a directory). Never waits for a FIFO's writer.
bool LoadPrefsFile(const std::string& path, TPrefs& prefs);

// Writes PrefsText(shape) to path as quillon-list -o writes a file: a
// temporary beside it (beside a link's target) renamed over it once complete,
// so that a write that fails keeps the old file whole. A file that cannot be
// written, or that is there but not a regular file, is left alone without a
// word: losing the window's placement is not worth a message. Never waits for
// a FIFO's reader.
void SavePrefsFile(const std::string& path, const TPrefs& shape);

}  // namespace quillon
