// The surface's mouse state machine: it turns the mouse messages of the layout surface and of
// every control window on it into selecting, moving, resizing, rubber-band selection, placing
// a new control, resizing the painted window, opening scripts and dragging a control to the
// script view. Its state is the painter's MouseMode (QXWS_SurfaceMouseMode; 1 to 8 resize by
// a handle). Moves and resizes show XOR outlines while the mouse moves and are written into the
// controls' properties once, as one undo group "Size/Move", when the button is released.
//
// Painter fields it keeps: DragOrigin (the last accepted mouse point), ButtonDownTime (the tick
// of the press that may start a move, 0 once it started), DragObject (the selected control
// whose handle is or was last under the mouse), RubberBand, CrossCursor (the cursor the surface
// sets on WM_SETCURSOR), HitObject (the drawing object or form sub-object last pressed),
// SurfaceButtonFlag (a form object was just placed: the next press starts no rubber band) and
// ClearingSelection. Each control's CachedRect is its outline while a move or resize runs.
// DragObject and HitObject are borrowed from the control list: they hold no reference.
#pragma once

#include "framework/controls/controls_painter.h"
#include "framework/module/exports.h"

class CQXWS_Object;

// Key flags of a press: Shift and Ctrl.
inline constexpr UINT QXWS_KEY_SHIFT = 4;
inline constexpr UINT QXWS_KEY_CONTROL = 8;

// The entry points, called by the surface and by every design-time control window procedure.
// A point is packed as in lParam, in the given window's coordinates.
QXWS_EXPORT CQXWS_Object* QXWS_SurfaceMouseDown(CQXWS_ControlPainter* painter, HWND window, UINT message, LPARAM lParam,
                                                BOOL noDrag);
QXWS_EXPORT void QXWS_SurfaceMouseMove(CQXWS_ControlPainter* painter, HWND window, LPARAM lParam, UINT message);
// With no window and fromMouse 0 it commits a move or resize made with the arrow keys.
QXWS_EXPORT void QXWS_SurfaceMouseUp(CQXWS_ControlPainter* painter, HWND window, BOOL fromMouse);
QXWS_EXPORT void QXWS_SurfaceDoubleClick(CQXWS_ControlPainter* painter, HWND window);

// The style bar's text for a control that takes typed text: nothing to do here.
BOOL QXWS_SurfaceTextEditHook(CQXWS_ControlPainter* painter, CQXWS_Object* control, BOOL flag);

// The steps; a point is in surface coordinates, packed as in lParam.
CQXWS_Object* QXWS_SurfaceSelectAtPoint(CQXWS_ControlPainter* painter, UINT message, UINT keyFlags, LONG x, LONG y);
void QXWS_SurfaceBeginMove(CQXWS_ControlPainter* painter, CQXWS_Object* control, LONG x, LONG y);
void QXWS_SurfaceMoveStep(CQXWS_ControlPainter* painter, HWND window, LPARAM point);
void QXWS_SurfaceEndMove(CQXWS_ControlPainter* painter, HWND window, BOOL fromMouse);
void QXWS_SurfaceEraseMoveOutlines(CQXWS_ControlPainter* painter, BOOL* drawingObject);
void QXWS_SurfaceHover(CQXWS_ControlPainter* painter, HWND window, LPARAM point);
void QXWS_SurfaceBeginResize(CQXWS_ControlPainter* painter, LPARAM point);
void QXWS_SurfaceResizeStep(CQXWS_ControlPainter* painter, HWND window, LPARAM point);
void QXWS_SurfaceEndResize(CQXWS_ControlPainter* painter, HWND window, BOOL fromMouse);
void QXWS_SurfaceEraseResizeOutline(CQXWS_ControlPainter* painter, CQXWS_Object* control, BOOL* drawingObject);
void QXWS_SurfaceBeginBand(CQXWS_ControlPainter* painter, LPARAM point);
void QXWS_SurfaceBandStep(CQXWS_ControlPainter* painter, HWND window, LPARAM point);
void QXWS_SurfaceEndBand(CQXWS_ControlPainter* painter, HWND window, BOOL flag);
void QXWS_SurfaceDragToScript(CQXWS_ControlPainter* painter);
