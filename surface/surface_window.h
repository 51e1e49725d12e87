// The layout surface window: the class "qxwssurface90" on which controls are placed.
#pragma once

#include "framework/module/exports.h"
#include "platform/win32/windows.h"

QXWS_EXPORT LRESULT CALLBACK QXWS_SurfaceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class CQXWS_ControlPainter;
class CQXWS_Object;

// Repaints the object with its selection handles (erase, handles only, hide the selection,
// update at once).
void QXWS_InvalidateObject(CQXWS_ControlPainter* painter, CQXWS_Object* object, BOOL erase, BOOL handlesOnly,
                           BOOL hideSelection, BOOL updateNow);
// The surface's button-up handling: applies the move or resize of MouseMode; the arrow keys
// call it with no window and fromMouse 0.
void QXWS_SurfaceMouseUp(CQXWS_ControlPainter* painter, HWND window, BOOL fromMouse);
// Brings the page of the tab window to the front; answers the page window shown (null when none is).
HWND QXWS_SelectTabPage(CQXWS_ControlPainter* painter, HWND tabWindow, int pageIndex);
