// What the controls painter and the surface call into that is not built yet: the non-visual
// object container, the selection, hit test, grid, handle and tab-order utilities, the control
// tree's stacking and insertion, and the form painter's hand-over of SQL text. Each answers
// failure or changes nothing.
#pragma once

#include "framework/module/exports.h"
#include "platform/ole/ole.h"
#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/shared_blocks.h"

class CQXWS_ControlPainter;
class CQXWS_Object;
struct ContextRecord;

// {E45545E0-68F6-11D2-90F1-00104BA076F2}
QX_DEFINE_GUID(IID_IQXWS_NonVisualContainer, 0xE45545E0, 0x68F6, 0x11D2, 0x90, 0xF1, 0x00, 0x10, 0x4B, 0xA0, 0x76, 0xF2);

// The context of the controls painter handling the current message (null before any).
ContextRecord* QXWS_CurrentContext();

HRESULT QXWS_CreateNonVisualContainer(CQXWS_ControlPainter* painter, IUnknown** container);
void QXWS_UtilSelectObject(CQXWS_ControlPainter* painter, CQXWS_Object* control, BOOL select, BOOL force, BOOL updateStatus);

// Selection, hit test, object rectangles and handles.
QXWS_EXPORT void QXWS_SelectObject(CQXWS_ControlPainter* painter, CQXWS_Object* control, BOOL select);
QXWS_EXPORT CQXWS_Object* QXWS_UtilObjectParent(CQXWS_ControlPainter* painter, CQXWS_Object* control);
CQXWS_Object* QXWS_UtilHitTest(CQXWS_ControlPainter* painter, LONG x, LONG y, BOOL skipEmbedded, BOOL noFormLookIn,
                               BOOL noRowsheetLookIn, BOOL visibleOnly, BOOL skipTabPages);
BOOL QXWS_UtilGetObjectRect(CQXWS_ControlPainter* painter, CQXWS_Object* control, ControlDefinition* definition,
                            RECT* rect);
void QXWS_UtilUpdateObjectRect(CQXWS_ControlPainter* painter, CQXWS_Object* control, ControlDefinition* definition);
void QXWS_UtilSelectInRect(CQXWS_ControlPainter* painter, const RECT* rect);
void QXWS_UtilDeselectAll(CQXWS_ControlPainter* painter, BOOL updateStatus);
void QXWS_UtilSelectNextControl(CQXWS_ControlPainter* painter, BOOL backwards);
void QXWS_UtilDrawHandles(CQXWS_ControlPainter* painter, CQXWS_Object* control, HDC dc);
void QXWS_UtilDrawSelectionHandles(CQXWS_ControlPainter* painter, HDC dc, CQXWS_Object* container);
// Grid and keyboard moves.
void QXWS_UtilSnapToGrid(CQXWS_ControlPainter* painter, RECT* rect, BOOL moving, WORD typeCode);
void QXWS_UtilKeyMove(CQXWS_ControlPainter* painter, UINT key);
// Tab order.
void QXWS_UtilAssignTabOrder(CQXWS_ControlPainter* painter, CQXWS_Object* control, ControlDefinition* definition);
void QXWS_UtilDrawTabOrder(CQXWS_ControlPainter* painter, CQXWS_Object* container);
void QXWS_UtilTabOrderClick(CQXWS_ControlPainter* painter);
void QXWS_UtilTabOrderKey(CQXWS_ControlPainter* painter, UINT key);
void QXWS_UtilTabOrderNext(CQXWS_ControlPainter* painter, BOOL backwards);
// The control tree: insertion, stacking and tab pages.
void QXWS_UtilInsertNewControls(CQXWS_ControlPainter* painter, QXVM_LIST controls);
void QXWS_UtilSetZOrder(CQXWS_ControlPainter* painter, CQXWS_Object* control, BOOL toBack);
void QXWS_UtilRestackWindow(CQXWS_ControlPainter* painter, CQXWS_Object* control);
void QXWS_BringControlToFront(CQXWS_ControlPainter* painter, CQXWS_Object* control);
void QXWS_UtilLayoutTabPages(CQXWS_ControlPainter* painter, CQXWS_Object* tab, ControlDefinition* definition);
void QXWS_UtilUpdateTabPages(CQXWS_ControlPainter* painter, CQXWS_Object* tab);
void PF_FormDDEPoke(CQXWS_ControlPainter* painter, QXVM_SharedTextData* data);
