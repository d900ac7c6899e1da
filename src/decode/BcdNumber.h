#pragma once

#include "ProgramByteReader.h"
#include "listing/ListingBuilder.h"

namespace quillon {

// The most that one BCD constant's text takes, in either rendering.
inline constexpr int MaxBcdText = 24;
// The most that WriteBcdNumber writes at to, its text and what lies past it.
inline constexpr int MaxBcdWrite = MaxBcdText + 16;

// Writes the text of a BCD constant at to and returns its end. constant holds
// the sign-and-exponent byte and then mantissaBytes (3 single, 7 double
// precision) bytes of digits. The "#" of a double is the caller's. Up to 16
// bytes past the end are written too (MaxBcdWrite in all), so that the digits
// go in copies of a fixed size.
char* WriteBcdNumber(char* to, const unsigned char* constant, int mantissaBytes);

// The writer of one rendering's text of a BCD constant, as WriteBcdNumber.
using BcdWriter = char* (*)(char* to, const unsigned char* constant, int mantissaBytes);

// Reads a BCD constant of mantissaBytes and appends the text write makes of it.
void AppendBcdNumber(ProgramByteReader& reader, int mantissaBytes, ListingBuilder& builder,
                     BcdWriter write);

// Reads a BCD constant of mantissaBytes and appends its text.
inline void FormatBcdNumber(ProgramByteReader& reader, int mantissaBytes, ListingBuilder& builder) {
    AppendBcdNumber(reader, mantissaBytes, builder, WriteBcdNumber);
}

}  // namespace quillon
