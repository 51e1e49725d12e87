// Where controls are on the layout surface: the rectangle a control occupies (lines, closed
// drop-down list boxes, controls inside nested containers and hidden tab pages), its cached
// rectangle, the control under a point, and the selection handles drawn around controls.
#pragma once

#include <vector>

#include "framework/controls/controls_painter.h"

// The control's rectangle in surface pixels; answers 1 for a vertical line. A control on a
// hidden tab page gets (-1, -1, -1, -1).
BOOL QXWS_UtilGetObjectRect(CQXWS_ControlPainter* painter, CQXWS_Object* control, ControlDefinition* definition,
                            RECT* rect);
// Recomputes the control's CachedRect.
void QXWS_UtilUpdateObjectRect(CQXWS_ControlPainter* painter, CQXWS_Object* control, ControlDefinition* definition);
// What QXWS_UtilHitTest passes over: controls embedded in another control's window, the objects
// inside a form object and inside a rowsheet control (the control itself answers then), controls
// that do not show, and tab pages.
struct HitTestFilter {
    bool skipEmbedded = false;
    bool noFormObjectLookIn = false;
    bool noRowsheetObjectLookIn = false;
    bool visibleOnly = false;
    bool skipTabPages = false;
};
// The control under the point (surface pixels), or 0. Topmost controls come first in the
// control list; a container never replaces a control inside it.
CQXWS_Object* QXWS_UtilHitTest(CQXWS_ControlPainter* painter, LONG x, LONG y, HitTestFilter filter);

// The four handles of one control; nothing for a control that does not show or has none.
void QXWS_UtilDrawHandles(CQXWS_ControlPainter* painter, CQXWS_Object* control, HDC dc);
// The handles of every selected control whose outer class is the container's class (the
// painted object's for 0).
void QXWS_UtilDrawSelectionHandles(CQXWS_ControlPainter* painter, HDC dc, CQXWS_Object* container);
// The same, passing over the controls named (their own repaint has just drawn their handles).
void QXWS_UtilDrawSelectionHandlesExcept(CQXWS_ControlPainter* painter, HDC dc, CQXWS_Object* container,
                                         const std::vector<const CQXWS_Object*>& drawnAlready);
