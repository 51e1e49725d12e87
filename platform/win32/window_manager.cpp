#include "platform/win32/window_manager.h"

// No window can be created yet, so every handle given here is unknown: Windows answers a
// message to an unknown window with 0.
LRESULT WINAPI DefWindowProcA(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}
