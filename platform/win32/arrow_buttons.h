// A small raised button with a filled triangle pointing one way: the scroll arrows of tab
// strips, up-down controls and scroll bars.
#pragma once

#include "platform/win32/windows.h"

namespace qxwin {

enum class ArrowDirection { Left, Right, Up, Down };

void DrawArrowButton(HDC dc, const RECT& box, ArrowDirection direction, bool pressed, bool enabled = true);

}  // namespace qxwin
