// The style bar as the painters use it: each painter frame keeps what the bar shows for it
// (the text box's text and whether it is on, the font, the two colours, the border entries),
// and the bar shows the active frame's. Calls for a window that is no painter's do nothing.
#pragma once

#include "platform/win32/windows.h"

struct ContextRecord;

extern "C" {
// Puts the text into the text box (600) and turns the box on or off.
void QXSYS_SetStyleBarText(ContextRecord* context, HWND painterWindow, LPCSTR text, BOOL enable);
BOOL QXSYS_IsStyleBarTextOn(ContextRecord* context, HWND painterWindow);
// The text box's window for item 600, null for any other item.
HWND QXSYS_GetStyleBarItemWindow(ContextRecord* context, HWND painterWindow, int item);
// Makes the text box the typing target (while it is on and the painter active).
void QXSYS_ActivateStyleBarText(ContextRecord* context, HWND painterWindow);
BOOL QXSYS_GetStyleBarFont(ContextRecord* context, HWND painterWindow, LOGFONTA* font);
void QXSYS_SetStyleBarFont(ContextRecord* context, HWND painterWindow, const LOGFONTA* font);
// Item 700 the background colour, 702 the text colour.
void QXSYS_SetStyleBarColor(ContextRecord* context, HWND painterWindow, int item, COLORREF colour);
// Item 728 or 730: the entry carrying the command becomes the chosen one.
void QXSYS_SetStyleBarValue(ContextRecord* context, HWND painterWindow, int item, LRESULT value);
}
