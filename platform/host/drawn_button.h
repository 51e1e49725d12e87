// The environment's drawn button (window class "qxdrawbt90"): a button that draws its icon
// above its label (its window text) and stays pressed until told otherwise. WM_USER+1 with
// wParam 1 shows it pressed, 0 released; WM_USER+2 answers nonzero while it is pressed;
// WM_USER+3 sets its icon (wParam). It tells its parent with WM_COMMAND: 1 a click, 2 to 5 the
// arrow keys down, left, right and up, 6 it got the focus, 7 a double click or Enter.
#pragma once

#include "platform/win32/windows.h"

inline constexpr char QXHOST_DRAWN_BUTTON_CLASS[] = "qxdrawbt90";
inline constexpr UINT QXHOST_DRAWN_BUTTON_SET_PRESSED = WM_USER + 1;
inline constexpr UINT QXHOST_DRAWN_BUTTON_IS_PRESSED = WM_USER + 2;
inline constexpr UINT QXHOST_DRAWN_BUTTON_SET_ICON = WM_USER + 3;

enum QXHOST_DrawnButtonNotice : WORD {
    QXHOST_DRAWN_CLICK = 1,
    QXHOST_DRAWN_DOWN = 2,
    QXHOST_DRAWN_LEFT = 3,
    QXHOST_DRAWN_RIGHT = 4,
    QXHOST_DRAWN_UP = 5,
    QXHOST_DRAWN_FOCUS = 6,
    QXHOST_DRAWN_CONFIRM = 7,
};

namespace qxhost {
// Registers the class for every module of the process (once).
bool RegisterDrawnButtonClass();
}  // namespace qxhost
