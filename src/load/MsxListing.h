#pragma once

#include <optional>
#include <string>

#include "shared/ByteSource.h"

namespace quillon {

// The listing of a tokenized program as MSX-BASIC's LIST writes it (the
// --msx form: octal as &O, singles with their !), which tokenizes back to
// the same program, as the viewer's own forms would not; none, and error
// the load's message, when the program cannot be loaded.
std::optional<std::string> MsxListingOf(const ByteSource& program, std::string& error);

}  // namespace quillon
