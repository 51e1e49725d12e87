// What the design-time objects call on the surface and the painted object that is not built
// yet: the surface's repaint of an object and of the selection handles, the mouse entries,
// showing a tab page and the context menus. Each changes nothing and answers "nothing found"
// where it has a result.
#pragma once

#include "framework/module/exports.h"
#include "platform/qxvm/control_definition.h"
#include "platform/win32/windows.h"

class CQXWS_ControlPainter;
class CQXWS_Object;

// Repaints the object and its selection handles on the surface.
void QXWS_InvalidateObject(CQXWS_ControlPainter* painter, CQXWS_Object* object, BOOL erase, BOOL handlesOnly,
                           BOOL hideSelection, BOOL updateNow);
// Draws the selection handles of the control of the window after the control painted itself.
void QXWS_PaintSelectionHandles(CQXWS_ControlPainter* painter, HWND window);
// The surface's mouse entries; a press answers the control it selected, or null.
CQXWS_Object* QXWS_SurfaceMouseDown(CQXWS_ControlPainter* painter, HWND window, UINT message, LPARAM lParam,
                                    BOOL noDrag);
void QXWS_SurfaceMouseMove(CQXWS_ControlPainter* painter, HWND window, LPARAM lParam, UINT message);
void QXWS_SurfaceMouseUp(CQXWS_ControlPainter* painter, HWND window, BOOL fromMouse);
void QXWS_SurfaceDoubleClick(CQXWS_ControlPainter* painter, HWND window);
// Brings the page of the tab window to the front; answers the page window shown (null when none is).
HWND QXWS_SelectTabPage(CQXWS_ControlPainter* painter, HWND tabWindow, int pageIndex);
// The context menu of the control under the point (screen coordinates), or of the surface.
QXWS_EXPORT void QXWS_RightMouse(CQXWS_ControlPainter* painter, CQXWS_Object* control, POINT point);
