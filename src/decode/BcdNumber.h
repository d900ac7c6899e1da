#pragma once

#include "../listing/ListingBuilder.h"
#include "ProgramReader.h"

namespace quillon {

// Reads the sign-and-exponent byte of a BCD constant, appends "-" for a
// negative one and returns the decimal exponent (excess 64).
int ReadBcdExponent(ProgramReader& reader, ListingBuilder& builder);

// Reads a BCD constant of mantissaBytes (3 single, 7 double precision) and
// appends its text. The "#" of a double is the caller's.
void FormatBcdNumber(ProgramReader& reader, int mantissaBytes, ListingBuilder& builder);

}  // namespace quillon
