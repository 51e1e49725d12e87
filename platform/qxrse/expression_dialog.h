// The rowsheet engine's expression dialog, "Modify Expression": a multi-line edit holding the
// expression, the rowsheet's column names in a list that inserts the chosen one at the caret,
// OK and Cancel. Computed fields, validation rules and other expressions are edited in it.
#pragma once

#include "platform/win32/windows.h"

extern "C" {
// 0 when the person confirmed, with *expression (the starting text, which stays the caller's;
// null for none) replaced by the confirmed text, which the caller frees with QXRSE_FreeText;
// 1 when cancelled, *expression unchanged. objectName and flags are not read.
LONG QXRSE_EditComputeExpression(HWND window, HWND owner, const char* objectName, char** expression, DWORD flags);
LONG QXRSE_EditExpressionDialog(HWND window, HWND owner, const char* objectName, char** expression, DWORD flags);
LONG QXRSE_EditExpression(HWND window, HWND owner, const char* objectName, char** expression, DWORD flags);
}
