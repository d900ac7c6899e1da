#pragma once

#include "../listing/ListingBuilder.h"
#include "ProgramReader.h"

namespace quillon {

// The number forms that MSX-BASIC's own LIST writes, where they differ from
// the viewer's.

// Reads a BCD constant of mantissaBytes (3 single, 7 double precision) and
// appends it as MSX-BASIC lists it, type suffix included.
void FormatMsxBcdNumber(ProgramReader& reader, int mantissaBytes, ListingBuilder& builder);

// "&O" and the value in octal digits without leading zeros.
void AppendMsxOctal(ListingBuilder& builder, int word);

}  // namespace quillon
