// The script view's operations that are not built yet: each changes nothing and answers failure,
// 0 or "not allowed". Showing, compiling and storing scripts (the selection, the selector's
// requests, the bus, the view state), typing and undo (the editor site, the commands), and the
// popups, code assist, statement templates and breakpoint markers come with their own work;
// each line goes when its operation is built.
#include "painters/script/script_view.h"

void CQXWS_ScriptView::UpdatePasteAvailability() {}
void CQXWS_ScriptView::OnInitMenu(HMENU) {}
LRESULT CQXWS_ScriptView::GetHostCommandTable(WPARAM, LPARAM) { return 0; }
void CQXWS_ScriptView::RemoveBreakpointMarkers() {}
void CQXWS_ScriptView::MarkBreakpointLine(void*, BOOL) {}

HRESULT CQXWS_ScriptView::OnAncestorChosen(DWORD, DWORD) { return S_OK; }
HRESULT CQXWS_ScriptView::OnSelectorBlankScript() { return S_OK; }

// The script context menu is not built yet: nothing is shown.
void CQXWS_ScriptView::QXWS_ShowScriptContextMenu(UINT) {}

BOOL CQXWS_ScriptView::NewRoutine(DWORD, BOOL) { return FALSE; }
BOOL CQXWS_ScriptView::DuplicateRoutine(BOOL) { return FALSE; }
void CQXWS_ScriptView::OnRoutineChanged(const EntryLocation*) {}
