// The script view's operations that are not built yet: each changes nothing and answers failure,
// 0 or "not allowed". Showing, compiling and storing scripts (the selection, the selector's
// requests, the bus, the view state), typing and undo (the editor site, the commands), and the
// popups, code assist, statement templates and breakpoint markers come with their own work;
// each line goes when its operation is built.
#include "painters/script/script_view.h"

void CQXWS_ScriptView::UpdatePasteAvailability() {}
void CQXWS_ScriptView::OnInitMenu(HMENU) {}

HRESULT CQXWS_ScriptView::OnSelectorBlankScript() { return S_OK; }

BOOL CQXWS_ScriptView::NewRoutine(DWORD, BOOL) { return FALSE; }
BOOL CQXWS_ScriptView::DuplicateRoutine(BOOL) { return FALSE; }
void CQXWS_ScriptView::OnRoutineChanged(const EntryLocation*) {}
