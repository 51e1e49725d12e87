// What the surface calls that is not built yet. Each changes nothing.
#include "surface/surface_window.h"

// Not built yet: repainting an object with its handles (nothing is repainted).
void QXWS_InvalidateObject(CQXWS_ControlPainter*, CQXWS_Object*, BOOL, BOOL, BOOL, BOOL) {}

// Not built yet: applying a move or resize (the controls keep their places).
void QXWS_SurfaceMouseUp(CQXWS_ControlPainter*, HWND, BOOL) {}

// Not built yet: showing a tab page (no page is brought forward).
HWND QXWS_SelectTabPage(CQXWS_ControlPainter*, HWND, int) { return nullptr; }
