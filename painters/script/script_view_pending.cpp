// The script view's operations that are not built yet: each changes nothing and answers failure,
// 0 or "not allowed". Showing, compiling and storing scripts (the selection, the selector's
// requests, the bus, the view state), typing and undo (the editor site, the commands), and the
// popups, code assist, statement templates and breakpoint markers come with their own work;
// each line goes when its operation is built.
#include "painters/script/script_view.h"

void CQXWS_ScriptView::UpdatePasteAvailability() {}
void CQXWS_ScriptView::OnInitMenu(HMENU) {}
LRESULT CQXWS_ScriptView::GetHostCommandTable(WPARAM, LPARAM) { return 0; }
void CQXWS_ScriptView::GetEditorFontMetrics(int* characterWidth, int* itemHeight) {
    if (characterWidth != nullptr) *characterWidth = 0;
    if (itemHeight != nullptr) *itemHeight = 0;
}
void CQXWS_ScriptView::OnPopupClosed() {}
LONG CQXWS_ScriptView::TogglePrototypePane() { return 0; }
void CQXWS_ScriptView::RemoveBreakpointMarkers() {}
void CQXWS_ScriptView::MarkBreakpointLine(void*, BOOL) {}
void CQXWS_ScriptView::LoadStatementTemplates() {}

HRESULT CQXWS_ScriptView::OnAncestorChosen(DWORD, DWORD) { return S_OK; }
HRESULT CQXWS_ScriptView::OnSelectorBlankScript() { return S_OK; }

HRESULT CQXWS_ScriptView::StateChanged(DWORD) { return S_OK; }
HRESULT CQXWS_ScriptView::Activated() { return S_OK; }
HRESULT CQXWS_ScriptView::FocusChanged() { return S_OK; }
HRESULT CQXWS_ScriptView::ContextMenu() { return S_OK; }
HRESULT CQXWS_ScriptView::TextModified() { return S_OK; }
HRESULT CQXWS_ScriptView::CodeAssist() { return 1; }
HRESULT CQXWS_ScriptView::RelayQuery(DWORD, DWORD, DWORD, DWORD, DWORD* answer) {
    if (answer != nullptr) *answer = 0;
    return S_OK;
}
HRESULT CQXWS_ScriptView::GoTo(DWORD, EntryLocation*, DWORD* answer) {
    if (answer != nullptr) *answer = 0;
    return S_OK;
}
HRESULT CQXWS_ScriptView::KeyEvent(UINT, WPARAM, BOOL) { return S_OK; }
HRESULT CQXWS_ScriptView::ClearUndo() { return S_OK; }
HRESULT CQXWS_ScriptView::ShowStatus(const char*) { return S_OK; }
HRESULT CQXWS_ScriptView::DrawMarginGlyph(const DWORD*, HDC, DWORD, int, DWORD, DWORD) { return S_OK; }
HRESULT CQXWS_ScriptView::PreviewKey(UINT, WPARAM, BOOL* handled) {
    if (handled != nullptr) *handled = FALSE;
    return S_OK;
}
HRESULT CQXWS_ScriptView::ShareSetting0(DWORD) { return S_OK; }
HRESULT CQXWS_ScriptView::ShareSetting1(DWORD) { return S_OK; }
HRESULT CQXWS_ScriptView::ShareSetting2(DWORD) { return S_OK; }
HRESULT CQXWS_ScriptView::ShareSetting3(DWORD) { return S_OK; }
HRESULT CQXWS_ScriptView::ShareSetting4(DWORD, DWORD) { return S_OK; }
HRESULT CQXWS_ScriptView::ShareSetting5(DWORD, DWORD) { return S_OK; }
HRESULT CQXWS_ScriptView::ShareSetting6(DWORD, DWORD) { return S_OK; }
HRESULT CQXWS_ScriptView::ShareSetting7(DWORD, DWORD, DWORD, DWORD) { return S_OK; }
HRESULT CQXWS_ScriptView::ScriptPresenceChanged(DWORD) { return S_OK; }

BOOL CQXWS_ScriptView::NewRoutine(DWORD, BOOL) { return FALSE; }
BOOL CQXWS_ScriptView::DuplicateRoutine(BOOL) { return FALSE; }
void CQXWS_ScriptView::OnRoutineChanged(const EntryLocation*) {}
void CQXWS_ScriptView::OnRoutineDeleted(const EntryLocation*) {}
