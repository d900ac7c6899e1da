#pragma once

#include <string>
#include <string_view>

#include "LineCruncher.h"

namespace quillon {

// What is wrong with a line the cruncher refused, as the user is told it:
// "Overflow: &H10000 is above &HFFFF". text is the line's text that was
// crunched, which the fault's place is in.
std::string CrunchFaultText(const CrunchFault& fault, std::string_view text);

// Text of a line that a message quotes, cut at 40 characters and "...": a
// constant or a line number can be as long as the line.
std::string QuotedInMessage(std::string_view text);

}  // namespace quillon
