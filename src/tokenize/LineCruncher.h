#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// The longest crunched line MSX-BASIC takes: its line buffer (KBUF) holds
// 318 bytes, the line's end and the two zero bytes that end a direct
// statement among them (so the ROM's own count is taken to be; the buffer's
// size is documented, the exact limit of its check is not). A longer one is
// a "Line buffer overflow".
inline constexpr std::size_t MaxCrunchedLine = 315;

struct CrunchFault {
    enum Kind {
        None,
        Overflow,            // a constant too large for its type (text is its text)
        LineNumberTooLarge,  // a line number above 65529 after GOTO and the like
        LineTooLong,         // more than MaxCrunchedLine bytes
        StrayByte,           // a byte that the decoder would take for a constant or a keyword
    };
    Kind kind = None;
    std::size_t begin = 0;  // where in the text the fault lies
    std::size_t end = 0;
};

// The bytes that a caller may leave readable after a line's text (padded),
// so that keywords are compared without a check of the line's end.
inline constexpr std::size_t CrunchPadding = 8;

// Turns the text of a program line (what follows its number and the blank
// after it) into the bytes MSX-BASIC stores for it, as the ROM's line
// cruncher does, into out. On a fault out is left as it was.
CrunchFault CrunchLine(std::string_view text, std::string& out, bool padded = false);

// The fault of a line that begins with start, whatever follows start: a
// line read from a file is refused as soon as it shows one (a comment too
// long, a byte that no line may hold), without being held whole. None while
// what follows could still make the line right, or change its fault.
CrunchFault CrunchLineStart(std::string_view start);

// Where one step of the cruncher began: in the text, and in the bytes it
// wrote from there (a keyword's code, a constant, a name's letter, a string).
struct CrunchStep {
    std::uint32_t text = 0;
    std::uint32_t bytes = 0;
};

// As CrunchLine, and steps gets where each of its steps began, in order, for
// a reader who finds in the text what it reads in the bytes (the viewer's
// jump under the caret).
CrunchFault CrunchLine(std::string_view text, std::string& out, std::vector<CrunchStep>& steps);

}  // namespace quillon
