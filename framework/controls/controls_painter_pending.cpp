#include "framework/controls/controls_painter_pending.h"

// Not built yet: the non-visual object container (nothing is registered for it).
HRESULT QXWS_CreateNonVisualContainer(CQXWS_ControlPainter*, IUnknown** container) {
    if (container != nullptr) *container = nullptr;
    return E_NOTIMPL;
}

// Not built yet: carrying a group box's radio buttons along (the group box's window is not moved).
void QXWS_UtilMoveGroupBox(CQXWS_ControlPainter*, CQXWS_Object*, ControlDefinition*, LONG, LONG) {}

// Not built yet: the work after a control's window was sized (nothing is reloaded).
void QXWS_UtilControlResized(CQXWS_ControlPainter*, CQXWS_Object*, ControlDefinition*) {}

// Not built yet: the grid snap (rectangles stay as they are) and the arrow-key move (nothing moves).
void QXWS_UtilSnapToGrid(CQXWS_ControlPainter*, RECT*, BOOL, WORD) {}
void QXWS_UtilKeyMove(CQXWS_ControlPainter*, UINT) {}

// Not built yet: laying out and refreshing a tab's pages (they keep their size and look).
void QXWS_UtilLayoutTabPages(CQXWS_ControlPainter*, CQXWS_Object*, ControlDefinition*) {}
void QXWS_UtilUpdateTabPages(CQXWS_ControlPainter*, CQXWS_Object*) {}

// Not built yet: the form painter's use of the SQL text (the text is not taken).
void PF_FormDDEPoke(CQXWS_ControlPainter*, QXVM_SharedTextData*) {}
