// What the painters, the surface and the design-time objects call on a painted object and its
// controls: the context menus of the surface and of the controls, opening the script of an
// object, the window style of a form's rowsheet control, the painted window's background
// colour, the default pointer of a control type, finding the painter of a window, messages to
// every descendant window and the painter's cached popup menus.
//
// Ownership: the painter holds its cached popup menus (SurfaceMenus, FurtherPopups) from their
// first use until QXWS_DestroyPainterMenus, which its window's destruction calls.
#pragma once

#include "framework/controls/controls_painter.h"
#include "framework/controls/go_to_location.h"
#include "framework/module/exports.h"

class CQXWS_Object;

// The request that asks the views to show an object's script, and the item a control dragged
// to the script view carries: one record.
using QXWS_DragItem = EntryLocation;

// Context menu of the control under the point (screen coordinates); the second argument is not
// read: the control is found again under the point.
QXWS_EXPORT void QXWS_RightMouse(CQXWS_ControlPainter* painter, CQXWS_Object* ignored, POINT point);
// Context menu of the control (the surface's for none) at the point (screen coordinates).
void QXWS_ControlMenuAt(CQXWS_ControlPainter* painter, CQXWS_Object* control, POINT point);
void QXWS_ChooseSurfaceMenu(CQXWS_ControlPainter* painter);
// Opens the script of the class, or without scripts the action dialog of a button.
QXWS_EXPORT void QXWS_ScriptInvoke(CQXWS_ControlPainter* painter, const TypeId* classId);
QXWS_EXPORT DWORD QXWS_SetRSStyle(CQXWS_ControlPainter* painter, CQXWS_Object* control);
void QXWS_SetMainBackColor(CQXWS_ControlPainter* painter, DWORD colour);
UINT QXWS_DefaultPointerStringId(const ControlDefinition* definition);
// The environment object of the nearest ancestor whose class name starts with "qxwork", or 0.
LONG_PTR QXWS_FindPainterObject(HWND window);
// The message to every descendant window, deepest first; TRUE when any answered nonzero.
BOOL QXWS_SendToDescendants(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void QXWS_DestroyPainterMenus(CQXWS_ControlPainter* painter);

// Opens the script of the control, else of the single selected control, else of the painted object.
void QXWS_UtilOpenScript(CQXWS_ControlPainter* painter, CQXWS_Object* control);
// The library entry dialog for a user object; the chosen name goes to PlacingUserObject.
void QXWS_UtilSelectUserObject(CQXWS_ControlPainter* painter, HWND owner);
