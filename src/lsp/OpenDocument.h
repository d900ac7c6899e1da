#pragma once

#include <cstdint>

#include "TextDocument.h"

namespace quillon {

// A listing open in the editor: its text and the version the editor gave it.
struct OpenDocument {
    TextDocument text;
    std::int64_t version = 0;
};

}  // namespace quillon
