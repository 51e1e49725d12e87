// Placing a new control with the current palette tool, checking a user object chosen for
// placing, and resizing the painted window by the surface's right or bottom edge (mouse mode 11).
//
// Ownership: a user object check leaves the painter holding the group lock (PlacingGroup)
// and the run-time instance (PlacingInstance) it took until QXWS_ReleasePlacingHold gives both back.
#pragma once

#include "framework/controls/controls_painter.h"

// Places a control of the current tool's class at the point (surface coordinates, packed as
// in lParam); with Shift in the key flags the tool stays chosen for the next press.
void QXWS_PlaceNewControl(CQXWS_ControlPainter* painter, UINT keyFlags, LPARAM point);
// Nonzero when the user object class may be placed: PlacingClass and PlacingInstance are set
// and, for placing, its group is locked in PlacingGroup. A refusal leaves nothing locked.
BOOL QXWS_PrepareUserObjectForPlacing(CQXWS_ControlPainter* painter, const char* name, BOOL forPlacing);

// The pointer tool again: toolbars updated, mouse mode idle.
void QXWS_BackToPointer(CQXWS_ControlPainter* painter);
// Gives up the group lock and the instance a user object check took.
void QXWS_ReleasePlacingHold(CQXWS_ControlPainter* painter);

void QXWS_SurfaceBeginWindowResize(CQXWS_ControlPainter* painter, HWND window, LPARAM point);
void QXWS_SurfaceWindowResizeStep(CQXWS_ControlPainter* painter, HWND window, LPARAM point);
void QXWS_SurfaceEndWindowResize(CQXWS_ControlPainter* painter, HWND window, BOOL flag);
