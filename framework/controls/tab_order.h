// Tab-order mode of the controls painter: every control of a container shows its tab number in
// a small box; the user picks a control (a click on its box or window, TAB, Shift+TAB) and types
// its number; leaving the mode renumbers the container's children 10, 20, 30 ... A new control
// gets its first number here too. Embedded controls and controls numbered 0 take no part.
//
// Ownership: the mode's state lives in the painter (TabOrderMode, TabOrderContainer,
// TabOrderCurrent, TabOrderDigits); these functions own nothing.
#pragma once

#include "framework/controls/controls_painter.h"
#include "framework/painter/command_ids.h"

// Enters or leaves the mode for the container's children (0: the painted object's, and on
// leaving nothing is renumbered).
void QXWS_UtilToggleTabOrder(CQXWS_ControlPainter* painter, CQXWS_Object* container);
// The container's numbered children get 10, 20, 30 ... in the order of their numbers, equal
// numbers in list order; fewer than two numbered children keep their numbers.
void QXWS_UtilRenumberTabOrder(CQXWS_ControlPainter* painter, CQXWS_Object* container);
// A new control's first number: 10 more than that of the control it follows on the surface.
void QXWS_UtilAssignTabOrder(CQXWS_ControlPainter* painter, CQXWS_Object* control, ControlDefinition* definition);

void QXWS_UtilDrawTabOrder(CQXWS_ControlPainter* painter, CQXWS_Object* container);
void QXWS_UtilDrawTabNumber(CQXWS_ControlPainter* painter, CQXWS_Object* control, HDC dc);
// The control's tab box in surface coordinates.
void QXWS_UtilTabBoxRect(CQXWS_ControlPainter* painter, CQXWS_Object* control, ControlDefinition* definition,
                         RECT* box);

void QXWS_UtilSetTabOrderCurrent(CQXWS_ControlPainter* painter, CQXWS_Object* control);
// A left click on the surface in the mode: the control under the cursor becomes current.
void QXWS_UtilTabOrderClick(CQXWS_ControlPainter* painter);
// Digits, Backspace and Delete for the current control's number; other keys do nothing.
void QXWS_UtilTabOrderKey(CQXWS_ControlPainter* painter, UINT key);
// TAB (Shift+TAB): the control with the next higher (lower) number, wrapping at the ends.
void QXWS_UtilTabOrderNext(CQXWS_ControlPainter* painter, BOOL backwards);

// What TabOrderNext keeps while it offers each control.
struct QXWS_TabOrderWalk {
    CQXWS_Object* best = nullptr;
    CQXWS_Object* highest = nullptr;
    CQXWS_Object* lowest = nullptr;
    LONG highestNumber = 0;
    LONG lowestNumber = 0;
};
void QXWS_UtilTabOrderCandidate(CQXWS_ControlPainter* painter, CQXWS_Object* control, BOOL backwards,
                                LONG currentNumber, QXWS_TabOrderWalk* walk);

// Every control window is repainted with its frame, then the surface.
void QXWS_UtilRefreshControlWindows(CQXWS_ControlPainter* painter);
