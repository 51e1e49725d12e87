// What the module's load set up, as the host reports it (qxhost load).
#pragma once

#include "framework/module/exports.h"
#include "platform/win32/windows.h"

struct QXWS_LoadState {
    BOOL multiByte;
    BOOL newShell;
    int borderWidth;
    int borderHeight;
    int handleWidth;
    int handleHeight;
};

QXWS_EXPORT void WINAPI QXWS_QueryLoadState(QXWS_LoadState* state);
typedef void(WINAPI* QXWS_QueryLoadStateProc)(QXWS_LoadState* state);
