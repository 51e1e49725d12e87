// The geometry commands of the controls painter: the Format menu's Align, Space and Size
// commands, snapping a rectangle to the grid, moving and sizing the selection with the arrow
// keys, scrolling the layout surface, carrying radio buttons along with a moved group box and
// the fix-ups after a control window got a new size. Definitions hold pixels; properties are
// written in the object's units. A line's definition holds its two end points and is written
// through BeginX, BeginY, EndX and EndY.
#pragma once

#include "framework/controls/controls_painter.h"
#include "framework/painter/command_ids.h"


// Aligns, spaces or sizes the selected controls on the first selected one, in one undo step
// "Size/Move". An unknown command writes the values unchanged.
void QXWS_UtilAlignSize(CQXWS_ControlPainter* painter, UINT commandId);
// With the grid on, moves the rectangle's left and top edges onto the grid and rounds its size
// (a step below 1 leaves that axis alone); a moving rectangle keeps its size.
void QXWS_UtilSnapToGrid(CQXWS_ControlPainter* painter, RECT* rect, BOOL moving, WORD typeCode);
// An arrow key on the surface moves the selection one step (with Shift: sizes it).
void QXWS_UtilKeyMove(CQXWS_ControlPainter* painter, UINT key);
// A scroll bar request of the surface host (low word the code, high word the thumb position).
void QXWS_UtilScrollHorz(CQXWS_ControlPainter* painter, WPARAM request);
void QXWS_UtilScrollVert(CQXWS_ControlPainter* painter, WPARAM request);
// Moves the group box window and the unselected radio buttons lying in it.
void QXWS_UtilMoveGroupBox(CQXWS_ControlPainter* painter, CQXWS_Object* groupBox, ControlDefinition* definition,
                           LONG x, LONG y);
// After a control window received a new size: pictures reload, tabs restyle, scroll bars of
// another than the standard size stop being standard.
void QXWS_UtilControlResized(CQXWS_ControlPainter* painter, CQXWS_Object* control, ControlDefinition* definition);
