// The rowsheet engine's Describe operation and its graph-data copies. No rowsheet engine is
// built: Describe answers only "rowsheet.syntax", the syntax the stand-in keeps for a rowsheet
// window, and null ("no value") for everything else; there is no graph data to copy. Callers
// treat null as "nothing to keep".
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
