#pragma once

namespace quillon {

// How the decoder writes the values that MSX-BASIC keeps in binary forms. The
// line structure, keywords and cross-reference are the same for both.
enum class Rendering {
    Viewer,  // Quillon's own: octal shown in decimal, "1E6", no "!" on 1
    Msx,     // what MSX-BASIC's LIST writes, for ASCII files the machine would save
};

}  // namespace quillon
