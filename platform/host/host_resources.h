// The host's own resource module: the bitmaps of the Format commands (align, space, size), under
// resource ids equal to their command ids, which the controls painters load for their menus.
#pragma once

#include "platform/win32/windows.h"

namespace qxhost {

// Registers the host's resources (once per process) and answers the module's instance.
HINSTANCE HostResourceModule();

}  // namespace qxhost
