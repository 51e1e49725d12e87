// The layout surface window: the class "qxwssurface90" on which controls are placed.
#pragma once

#include "framework/module/exports.h"
#include "platform/win32/windows.h"

QXWS_EXPORT LRESULT CALLBACK QXWS_SurfaceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
