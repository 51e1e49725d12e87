#include "surface/surface_window.h"

// The surface's mouse state machine, painting and selection are not built yet: until they are,
// the surface behaves as a plain window.
LRESULT CALLBACK QXWS_SurfaceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}
