// What the controls painter and the surface call into that is not built yet: the non-visual
// object container, the group-box, resize, grid, arrow-key and tab-page utilities and the form
// painter's hand-over of SQL text. Each answers failure or changes nothing.
#pragma once

#include "platform/ole/ole.h"
#include "platform/qxvm/control_definition.h"
#include "platform/qxvm/shared_blocks.h"

class CQXWS_ControlPainter;
class CQXWS_Object;
struct ContextRecord;

// {E45545E0-68F6-11D2-90F1-00104BA076F2}
QX_DEFINE_GUID(IID_IQXWS_NonVisualContainer, 0xE45545E0, 0x68F6, 0x11D2, 0x90, 0xF1, 0x00, 0x10, 0x4B, 0xA0, 0x76, 0xF2);

// The context of the controls painter handling the current message (null before any).
ContextRecord* QXWS_CurrentContext();

HRESULT QXWS_CreateNonVisualContainer(CQXWS_ControlPainter* painter, IUnknown** container);
// Moves a group box's window to the point (pixels) with the radio buttons inside it.
void QXWS_UtilMoveGroupBox(CQXWS_ControlPainter* painter, CQXWS_Object* groupBox, ControlDefinition* definition,
                           LONG x, LONG y);
// What follows a new size of a control's window (pictures reloaded, items laid out).
void QXWS_UtilControlResized(CQXWS_ControlPainter* painter, CQXWS_Object* control, ControlDefinition* definition);
// The rectangle snapped to the grid (a move keeps its size and corrects DragOrigin).
void QXWS_UtilSnapToGrid(CQXWS_ControlPainter* painter, RECT* rect, BOOL moving, WORD typeCode);
// The arrow keys' move or resize of the selection, committed through the surface's button-up.
void QXWS_UtilKeyMove(CQXWS_ControlPainter* painter, UINT key);
// Every page of the tab sized to the tab's display area; the page look refreshed.
void QXWS_UtilLayoutTabPages(CQXWS_ControlPainter* painter, CQXWS_Object* tab, ControlDefinition* definition);
void QXWS_UtilUpdateTabPages(CQXWS_ControlPainter* painter, CQXWS_Object* tab);
void PF_FormDDEPoke(CQXWS_ControlPainter* painter, QXVM_SharedTextData* data);
