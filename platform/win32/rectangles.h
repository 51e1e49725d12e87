// Rectangle and point helpers. Rectangles are exclusive at the right and bottom.
#pragma once

#include "platform/win32/win32_types.h"

extern "C" {
BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL WINAPI SetRectEmpty(LPRECT rect);
BOOL WINAPI CopyRect(LPRECT destination, const RECT* source);
// TRUE for null as well, so FALSE means the rectangle can be read.
BOOL WINAPI IsRectEmpty(const RECT* rect);
BOOL WINAPI EqualRect(const RECT* a, const RECT* b);
BOOL WINAPI PtInRect(const RECT* rect, POINT point);
BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy);
// Negative amounts shrink; each side moves, so the width changes by twice dx.
BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy);
BOOL WINAPI IntersectRect(LPRECT destination, const RECT* a, const RECT* b);
// The smallest rectangle around both, including any gap between them; FALSE when both are empty.
BOOL WINAPI UnionRect(LPRECT destination, const RECT* a, const RECT* b);
}
