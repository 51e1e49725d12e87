#include "framework/controls/controls_painter_pending.h"

// Not built yet: the non-visual object container (nothing is registered for it).
HRESULT QXWS_CreateNonVisualContainer(CQXWS_ControlPainter*, IUnknown** container) {
    if (container != nullptr) *container = nullptr;
    return E_NOTIMPL;
}

// Not built yet: selecting a control and refreshing the selection state.
void QXWS_UtilSelectObject(CQXWS_ControlPainter*, CQXWS_Object*, BOOL, BOOL, BOOL) {}
void QXWS_SelectObject(CQXWS_ControlPainter*, CQXWS_Object*, BOOL) {}
CQXWS_Object* QXWS_UtilObjectParent(CQXWS_ControlPainter*, CQXWS_Object*) { return nullptr; }

// Not built yet: the hit test (nothing is under any point) and the object rectangles (empty).
CQXWS_Object* QXWS_UtilHitTest(CQXWS_ControlPainter*, LONG, LONG, BOOL, BOOL, BOOL, BOOL, BOOL) { return nullptr; }
BOOL QXWS_UtilGetObjectRect(CQXWS_ControlPainter*, CQXWS_Object*, ControlDefinition*, RECT* rect) {
    if (rect != nullptr) *rect = RECT{};
    return FALSE;
}
void QXWS_UtilUpdateObjectRect(CQXWS_ControlPainter*, CQXWS_Object*, ControlDefinition*) {}

// Not built yet: selecting in a rectangle, deselecting all, the next control and the handles.
void QXWS_UtilSelectInRect(CQXWS_ControlPainter*, const RECT*) {}
void QXWS_UtilDeselectAll(CQXWS_ControlPainter*, BOOL) {}
void QXWS_UtilSelectNextControl(CQXWS_ControlPainter*, BOOL) {}
void QXWS_UtilDrawHandles(CQXWS_ControlPainter*, CQXWS_Object*, HDC) {}
void QXWS_UtilDrawSelectionHandles(CQXWS_ControlPainter*, HDC, CQXWS_Object*) {}

// Not built yet: the grid snap (rectangles stay as they are) and the arrow-key move.
void QXWS_UtilSnapToGrid(CQXWS_ControlPainter*, RECT*, BOOL, WORD) {}
void QXWS_UtilKeyMove(CQXWS_ControlPainter*, UINT) {}

// Not built yet: tab order (no number is given, drawn or changed).
void QXWS_UtilAssignTabOrder(CQXWS_ControlPainter*, CQXWS_Object*, ControlDefinition*) {}
void QXWS_UtilDrawTabOrder(CQXWS_ControlPainter*, CQXWS_Object*) {}
void QXWS_UtilTabOrderClick(CQXWS_ControlPainter*) {}
void QXWS_UtilTabOrderKey(CQXWS_ControlPainter*, UINT) {}
void QXWS_UtilTabOrderNext(CQXWS_ControlPainter*, BOOL) {}

// Not built yet: the control tree (no control is inserted, restacked or brought to the front).
void QXWS_UtilInsertNewControls(CQXWS_ControlPainter*, QXVM_LIST) {}
void QXWS_UtilSetZOrder(CQXWS_ControlPainter*, CQXWS_Object*, BOOL) {}
void QXWS_UtilRestackWindow(CQXWS_ControlPainter*, CQXWS_Object*) {}
void QXWS_BringControlToFront(CQXWS_ControlPainter*, CQXWS_Object*) {}
void QXWS_UtilLayoutTabPages(CQXWS_ControlPainter*, CQXWS_Object*, ControlDefinition*) {}
void QXWS_UtilUpdateTabPages(CQXWS_ControlPainter*, CQXWS_Object*) {}

// Not built yet: the form painter's use of the SQL text (the text is not taken).
void PF_FormDDEPoke(CQXWS_ControlPainter*, QXVM_SharedTextData*) {}
