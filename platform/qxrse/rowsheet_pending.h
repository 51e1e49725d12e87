// The rowsheet engine's operations that other work builds: generating a rowsheet's syntax from
// a SELECT and a style, and the expression dialogs of computed fields. Until then each answers
// failure and changes nothing.
#pragma once

#include "platform/qxvm/heap.h"
#include "platform/win32/windows.h"

extern "C" {
// The syntax of a rowsheet for the SELECT in the style, with "table(" and "header(" parts, on
// the heap; null (with the reason in the error buffer) when none was made.
char* QXRSE_GenerateSyntax(QXVM_HEAP heap, DWORD reserved, void* transaction, const char* select, void* parsedSelect,
                           const char* style, char* errorBuffer);
void QXRSE_FreeSyntax(QXVM_HEAP heap, char* syntax);
// 0 when the person confirmed a new expression (written back into the caller's text), else 1.
LONG QXRSE_EditComputeExpression(HWND window, HWND owner, const char* objectName, char* expression, DWORD flags);
LONG QXRSE_EditExpressionDialog(HWND window, HWND owner, const char* objectName, char* expression, DWORD flags);
}
