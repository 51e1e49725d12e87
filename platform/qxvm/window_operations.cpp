/*
 * Calls ShowWindow only when the control's own WS_VISIBLE bit differs from the state asked for.
 */
#include "platform/qxvm/window_operations.h"

BOOL QXVM_WndOp5730(HWND control, BOOL show) {
    if (!IsWindow(control)) return FALSE;
    const BOOL wasVisible = (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0 ? TRUE : FALSE;
    if ((show != FALSE) != (wasVisible != FALSE)) ShowWindow(control, show ? SW_SHOWNA : SW_HIDE);
    return wasVisible;
}
