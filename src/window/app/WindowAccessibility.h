#pragma once

namespace quillon {

// Tells Qt's accessibility (what a screen reader reads) two things about the
// window that its widgets do not say themselves: the window's children are
// the ones shown, so that the progress panel after a load, a closed find bar
// and a notice that has gone are not in the tree; and the logo is a picture.
// Installed once, before the window's first interface is asked for.
void InstallWindowAccessibility();

}  // namespace quillon
