#include "framework/controls/controls_painter_pending.h"

// Not built yet: the surface's context menus (the painter makes none, so none is destroyed).
void QXWS_DestroyPainterMenus(CQXWS_ControlPainter*) {}

// Not built yet: the walk over the descendant windows (no descendant answers).
LRESULT QXWS_SendToDescendants(HWND, UINT, WPARAM, LPARAM) { return 0; }

// Not built yet: the form painter's use of the SQL text (the text is not taken).
void PF_FormDDEPoke(CQXWS_ControlPainter*, QXVM_SharedTextData*) {}
