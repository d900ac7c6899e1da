#pragma once

namespace quillon {

// The constants of a line in the forms MSX-BASIC's cruncher stores them:
// 0x11-0x1A for 0 to 9, 0x0F and a byte for 10 to 255, 0x1C and a word for
// 256 to 32767, 0x1D and four BCD bytes for a single, 0x1F and eight for a
// double, 0x0C or 0x0B and a word for &H and &O.

// The most bytes that one constant takes.
inline constexpr int MaxConstantBytes = 9;

struct ConstantEnd {
    const char* next;  // the first character after the constant's text
    char* out;         // the end of its bytes
    bool overflow;     // too large for its type: nothing was written
};

// Reads the decimal constant whose text starts at text (a digit, or a point
// before a digit) as the ROM's numeric input conversion does, type marks (%,
// !, #) and exponents (E, D) included, and writes its bytes at out. end is
// the end of the line.
ConstantEnd CrunchDecimalConstant(const char* text, const char* end, char* out);

// Reads the &H or &O constant at text, which points at the "&" that an H or
// an O (in either case) follows, and writes its bytes at out.
ConstantEnd CrunchRadixConstant(const char* text, const char* end, char* out);

// Reads the line number at text, a digit, as the cruncher reads one after
// GOTO and the other keywords that take them, and writes 0x0E and its word.
// overflow when it is above 65529, the highest line number.
ConstantEnd CrunchLineNumber(const char* text, const char* end, char* out);

}  // namespace quillon
