// For the host and tests: the window tree as text, one line per window indented by depth:
// class, id, text, rectangle (in the parent's client coordinates), visible/enabled, styles.
#pragma once

#include <string>

#include "platform/win32/windows.h"

namespace qxwin {

// The tree below the window (every top-level window when null), the window itself included.
std::string DumpWindowTree(HWND root = nullptr);

}  // namespace qxwin
