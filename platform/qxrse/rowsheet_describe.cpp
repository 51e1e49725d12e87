#include "platform/qxrse/rowsheet_describe.h"

char* QXRSE_Describe(HWND, const char*) { return nullptr; }

void QXRSE_FreeText(char*) {}

DWORD QXRSE_GraphCopy(DWORD) { return 0; }

void QXRSE_GraphFree(DWORD) {}
