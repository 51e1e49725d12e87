// The run-time library's operations on a dialog's controls.
#pragma once

#include "platform/win32/windows.h"

extern "C" {
// Nonzero show: a hidden control is shown again (without taking the activation); zero hides it.
// Answers whether the control itself was visible before (its own style, whatever its parent).
BOOL QXVM_WndOp5730(HWND control, BOOL show);
}
