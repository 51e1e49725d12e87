// The script view's operations that are not built yet: each changes nothing and answers failure,
// 0 or "not allowed". The paste lists' availability, the view's own menu states and host command
// lists, the breakpoint markers, the ancestor choice and the script context menu come with the
// popups and ancestor scripts; Duplicate waits for the prototype pane's copy of the shown
// declaration. Each line goes when its operation is built.
#include "painters/script/script_view.h"

void CQXWS_ScriptView::UpdatePasteAvailability() {}
void CQXWS_ScriptView::OnInitMenu(HMENU) {}
LRESULT CQXWS_ScriptView::GetHostCommandTable(WPARAM, LPARAM) { return 0; }
void CQXWS_ScriptView::RemoveBreakpointMarkers() {}
void CQXWS_ScriptView::MarkBreakpointLine(void*, BOOL) {}

HRESULT CQXWS_ScriptView::OnAncestorChosen(DWORD, DWORD) { return S_OK; }

// The script context menu is not built yet: nothing is shown.
void CQXWS_ScriptView::QXWS_ShowScriptContextMenu(UINT) {}

BOOL CQXWS_ScriptView::DuplicateRoutine(BOOL) { return FALSE; }
