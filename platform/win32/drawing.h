// Drawing through a device context: lines, shapes, fills, blits and pixels. Each call appends
// one operation to the display list of the DC's target (display_list.h).
#pragma once

#include "platform/win32/device_context.h"

// The third byte from the right is a truth table: one result bit for each mix of pattern, source
// and target bit. Entries that differ only in the source bit lie two places apart, which is why
// drawing.cpp compares a code with itself shifted by two to learn whether it needs a source.
#define SRCCOPY 0x00CC0020
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define SRCERASE 0x00440328
#define NOTSRCCOPY 0x00330008
#define NOTSRCERASE 0x001100A6
#define MERGECOPY 0x00C000CA
#define MERGEPAINT 0x00BB0226
#define PATCOPY 0x00F00021
#define PATPAINT 0x00FB0A09
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
// The table bytes 0x00 and 0xFF give the same result for every input, so a blit with either needs
// no source context.
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

extern "C" {
// `previous` may be null when the old position is not wanted.
BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous);
// Fails when `position` is null.
BOOL WINAPI GetCurrentPositionEx(HDC dc, LPPOINT position);
BOOL WINAPI LineTo(HDC dc, int x, int y);
BOOL WINAPI Polyline(HDC dc, const POINT* points, int count);
BOOL WINAPI Polygon(HDC dc, const POINT* points, int count);
BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL WINAPI RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL WINAPI Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL WINAPI Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
// Fails when the rectangle is null or the brush cannot be resolved.
int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int WINAPI FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL WINAPI InvertRect(HDC dc, const RECT* rect);
BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL WINAPI BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop);
BOOL WINAPI StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                       int widthSource, int heightSource, DWORD rop);
COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF colour);
COLORREF WINAPI GetPixel(HDC dc, int x, int y);
}
