#include "surface/surface_pending.h"
#include "surface/surface_window.h"

// Not built yet: the surface's repaint of an object and its handles (nothing is repainted).
void QXWS_InvalidateObject(CQXWS_ControlPainter*, CQXWS_Object*, BOOL, BOOL, BOOL, BOOL) {}

// Not built yet: the selection handles (none are drawn).
void QXWS_PaintSelectionHandles(CQXWS_ControlPainter*, HWND) {}

// Not built yet: the surface's mouse state machine (a press selects nothing).
CQXWS_Object* QXWS_SurfaceMouseDown(CQXWS_ControlPainter*, HWND, UINT, LPARAM, BOOL) { return nullptr; }
void QXWS_SurfaceMouseMove(CQXWS_ControlPainter*, HWND, LPARAM, UINT) {}
void QXWS_SurfaceMouseUp(CQXWS_ControlPainter*, HWND, BOOL) {}
void QXWS_SurfaceDoubleClick(CQXWS_ControlPainter*, HWND) {}

// Not built yet: the context menus (none is shown).
void QXWS_RightMouse(CQXWS_ControlPainter*, CQXWS_Object*, POINT) {}

// Not built yet: showing a tab page (no page is brought forward).
HWND QXWS_SelectTabPage(CQXWS_ControlPainter*, HWND, int) { return nullptr; }
