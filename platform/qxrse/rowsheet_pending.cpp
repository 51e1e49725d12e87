#include "platform/qxrse/rowsheet_pending.h"

// Not built yet: the expression dialogs; nothing is confirmed.
LONG QXRSE_EditComputeExpression(HWND, HWND, const char*, char*, DWORD) { return 1; }
LONG QXRSE_EditExpressionDialog(HWND, HWND, const char*, char*, DWORD) { return 1; }
