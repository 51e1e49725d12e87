// InvalidateRect's arguments by name for the module's calls: the whole client area, and whether
// the background is erased before the repaint (InvalidateRect(window, kWholeClientArea,
// kEraseBackground)).
#pragma once

#include "platform/win32/windows.h"

inline constexpr const RECT* kWholeClientArea = nullptr;
inline constexpr BOOL kEraseBackground = TRUE;
inline constexpr BOOL kKeepBackground = FALSE;
