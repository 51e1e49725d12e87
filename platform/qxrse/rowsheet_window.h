// The rowsheet control window (class "qxrs90"): it shows a rowsheet object, drawing its bands
// (the detail band once per row), the band separators and names in show-definition mode, and its
// objects with their fonts, pens and brushes; it answers which band and object lie under the
// pointer and keeps the objects' z-order.
//
// Ownership: the window holds one reference on its object from creation to WM_NCDESTROY.
#pragma once

#include <string>

#include "platform/qxrse/rowsheet_objects.h"
#include "platform/win32/windows.h"

inline constexpr char QXRSE_CONTROL_CLASS[] = "qxrs90";
// wParam 0, lParam row: an empty row is inserted before that row (past the end: appended).
inline constexpr UINT QXRSE_INSERT_ROW = 0x520;

extern "C" {
// A rowsheet window showing the object (a reference is taken; null object: a new empty one).
HWND QXRSE_CreateControl(const char* className, const char* text, DWORD style, int x, int y, int width, int height,
                         HWND parent, UINT_PTR id, HINSTANCE instance, QXRSE_OBJECT object);
// Changes nothing: the engine has no state that it sets.
void QXRSE_Op143(HWND window);
// Moves the named object to the front (1) or back (0) of the z-order; FALSE when unknown.
BOOL QXRSE_SetObjectZOrder(HWND window, const char* name, DWORD reserved, DWORD toFront);
// The 1-based number of the table column of that name; 0 when unknown.
LONG QXRSE_GetColumnNumber(HWND window, const char* name);
// The value type of table column number (1 char(n), 2 number, 3 datetime, 4 date, 5 time,
// 6 timestamp, 10 decimal(n), 11 ulong, 12 long, 13 real); 0 when unknown.
LONG QXRSE_GetColumnDataType(HWND window, LONG number);
}

namespace qxrse {
// The band (its place) and row (1-based) at a client point; band -1 below the last band.
struct BandRow {
    int band = -1;
    int row = 0;
};
BandRow BandAtPoint(HWND window, POINT point);
// The client y, in pixels, where the band (its place) begins (its first row); -1 when unknown.
LONG BandTop(HWND window, int band);
// The name of the front-most object at a client point and its row; empty when none.
std::string ObjectAtPoint(HWND window, POINT point, int* row);
// After a change of its object: the horizontal scroll range follows the objects' extent and the
// window is drawn again (nothing for a handle that is no window).
void RefreshWindow(HWND window);
// The value type code of a column type text ("char(10)", "long" ...), 0 for none.
LONG ValueTypeOf(const std::string& type);
}  // namespace qxrse
