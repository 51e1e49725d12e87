// The fonts and background brushes of the run-time's controls, shared: controls with an equal
// font (or background colour) hold one handle between them, so a large window's thousand equal
// fonts are one graphics object. Each take is a hold; the last hold's release deletes the handle.
#pragma once

#include "platform/win32/windows.h"

namespace qxvm {

HFONT TakeSharedFont(const LOGFONTA& font);     // null when no font can be made
HBRUSH TakeSharedBrush(COLORREF colour);        // a solid brush; null when none can be made
// Lets go of a hold one of the above gave; an object they did not give is deleted at once.
void ReleaseShared(HGDIOBJ object);

}  // namespace qxvm
