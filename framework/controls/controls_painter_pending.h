// What the controls painter calls into that is not built yet: the non-visual object container,
// the surface's popup menus and descendant messages, the group-box and resize utilities and
// the form painter's hand-over of SQL text. Each answers failure or changes
// nothing.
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
void QXWS_DestroyPainterMenus(CQXWS_ControlPainter* painter);
// The message to every descendant window; nonzero when one of them answered nonzero.
LRESULT QXWS_SendToDescendants(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Moves a group box's window to the point (pixels) with the radio buttons inside it.
void QXWS_UtilMoveGroupBox(CQXWS_ControlPainter* painter, CQXWS_Object* groupBox, ControlDefinition* definition,
                           LONG x, LONG y);
// What follows a new size of a control's window (pictures reloaded, items laid out).
void QXWS_UtilControlResized(CQXWS_ControlPainter* painter, CQXWS_Object* control, ControlDefinition* definition);
void PF_FormDDEPoke(CQXWS_ControlPainter* painter, QXVM_SharedTextData* data);
