// The host's own resource module: the bitmaps of the Format commands (align, space, size), under
// resource ids equal to their command ids, which the controls painters load for their menus, and
// the pictures of the host's image lists, under the object kinds and palette commands they show.
#pragma once

#include <string>

#include "platform/win32/windows.h"

namespace qxhost {

// The picture of a palette command that has none of its own.
inline constexpr UINT kPicturePlainControl = 1000;

// Registers the host's resources (once per process) and answers the module's instance; null when
// a picture could not be read (HostResourceFailure names it).
HINSTANCE HostResourceModule();
const std::string& HostResourceFailure();

}  // namespace qxhost
