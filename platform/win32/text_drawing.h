// Drawing text through a device context, in its font, colours and alignment.
#pragma once

#include "platform/win32/device_context.h"
#include "platform/win32/text_layout.h"

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

extern "C" {
BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int length);
BOOL WINAPI ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* dx);
int WINAPI DrawTextA(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format);
}

#define TextOut TextOutA
#define ExtTextOut ExtTextOutA
#define DrawText DrawTextA
