#pragma once

#include <QString>

#include "QuillonVersion.h"
#include "load/ProgramLoader.h"

namespace quillon {

// The title bar names the program and its version, and while a file loads
// what is being done to it.
inline QString StandardTitle() {
    return QStringLiteral("Quillon v") + QLatin1String(QuillonVersion);
}

inline QString LoadingTitle(ProgramKind kind) {
    return StandardTitle() + (kind == ProgramKind::Tokenized
                                  ? QStringLiteral(" - Loading MSX-BASIC file...")
                                  : QStringLiteral(" - Tokenizing ASCII file..."));
}

}  // namespace quillon
