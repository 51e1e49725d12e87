// The rowsheet engine's Describe operation and its graph-data copies. No rowsheet engine is
// built: Describe knows no rowsheet syntax or attribute and answers null ("no value"), and
// there is no graph data to copy. Callers treat both as "nothing to keep".
#pragma once

#include "platform/win32/windows.h"

extern "C" {
// The value of the expression for the rowsheet (a text the caller frees with QXRSE_FreeText);
// null when there is none.
char* QXRSE_Describe(HWND rowsheet, const char* expression);
void QXRSE_FreeText(char* text);
// A copy of a graph control's graph data (freed with QXRSE_GraphFree); 0 when none was made.
DWORD QXRSE_GraphCopy(DWORD graph);
void QXRSE_GraphFree(DWORD graph);
}
