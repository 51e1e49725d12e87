// The picture `load --snapshot` writes: the host frame, shown and painted, as PNG.
#pragma once

#include <string>

#include "platform/win32/windows.h"

namespace qxhost {

// Writes the window's picture to the file; false (with a message on stderr) when it cannot.
bool WriteWindowSnapshot(HWND window, const std::string& path);

}  // namespace qxhost
