#include "platform/qxrse/rowsheet_pending.h"

#include <cstdio>

#include "platform/qxrse/rowsheet_objects.h"

// Not built yet: syntax generation from a SELECT (needs the SQL services' catalog).
char* QXRSE_GenerateSyntax(QXVM_HEAP, DWORD, void*, const char*, void*, const char*, char* errorBuffer) {
    if (errorBuffer != nullptr) std::snprintf(errorBuffer, QXRSE_ERROR_BUFFER_SIZE, "%s", "Syntax generation is not available yet.");
    return nullptr;
}
void QXRSE_FreeSyntax(QXVM_HEAP heap, char* syntax) {
    if (heap != nullptr && syntax != nullptr) QXVM_HeapFree(heap, syntax);
}
// Not built yet: the expression dialogs; nothing is confirmed.
LONG QXRSE_EditComputeExpression(HWND, HWND, const char*, char*, DWORD) { return 1; }
LONG QXRSE_EditExpressionDialog(HWND, HWND, const char*, char*, DWORD) { return 1; }
