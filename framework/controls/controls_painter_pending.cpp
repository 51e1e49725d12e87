#include "framework/controls/controls_painter_pending.h"

// Not built yet: the non-visual object container (nothing is registered for it).
HRESULT QXWS_CreateNonVisualContainer(CQXWS_ControlPainter*, IUnknown** container) {
    if (container != nullptr) *container = nullptr;
    return E_NOTIMPL;
}

// Not built yet: the surface's context menus (the painter makes none, so none is destroyed).
void QXWS_DestroyPainterMenus(CQXWS_ControlPainter*) {}

// Not built yet: the walk over the descendant windows (no descendant answers).
LRESULT QXWS_SendToDescendants(HWND, UINT, WPARAM, LPARAM) { return 0; }

// Not built yet: carrying a group box's radio buttons along (the group box's window is not moved).
void QXWS_UtilMoveGroupBox(CQXWS_ControlPainter*, CQXWS_Object*, ControlDefinition*, LONG, LONG) {}

// Not built yet: the work after a control's window was sized (nothing is reloaded).
void QXWS_UtilControlResized(CQXWS_ControlPainter*, CQXWS_Object*, ControlDefinition*) {}

// Not built yet: the form painter's use of the SQL text (the text is not taken).
void PF_FormDDEPoke(CQXWS_ControlPainter*, QXVM_SharedTextData*) {}
