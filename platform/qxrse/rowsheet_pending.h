// The rowsheet engine's operations that other work builds: the expression dialogs of computed
// fields. Until then each answers
// failure and changes nothing.
#pragma once

#include "platform/qxvm/heap.h"
#include "platform/win32/windows.h"

extern "C" {
// 0 when the person confirmed a new expression (written back into the caller's text), else 1.
LONG QXRSE_EditComputeExpression(HWND window, HWND owner, const char* objectName, char* expression, DWORD flags);
LONG QXRSE_EditExpressionDialog(HWND window, HWND owner, const char* objectName, char* expression, DWORD flags);
}
