#pragma once

#include "ProgramByteReader.h"
#include "listing/ListingBuilder.h"

namespace quillon {

// The number forms that MSX-BASIC's own LIST writes, where they differ from
// the viewer's.

// Writes a BCD constant as MSX-BASIC lists it, type suffix included, at to
// and returns the end (at most MaxBcdText bytes). constant holds the
// sign-and-exponent byte and mantissaBytes (3 single, 7 double precision)
// bytes of digits.
char* WriteMsxBcdNumber(char* to, const unsigned char* constant, int mantissaBytes);

// Reads a BCD constant of mantissaBytes and appends it as MSX-BASIC lists it.
void FormatMsxBcdNumber(ProgramByteReader& reader, int mantissaBytes, ListingBuilder& builder);

}  // namespace quillon
