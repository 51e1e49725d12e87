// The selector's requests: a person's pick of another event commits the script shown and then
// shows the one picked; a commit that fails refuses the pick, and the selector puts its lists
// back on the script still shown.
#include "painters/script/script_view.h"

HRESULT CQXWS_ScriptView::OnSelectorRequest(const char* name, DWORD classId, WORD routine, const char*, DWORD* result,
                                            BOOL* allowed) {
    if (result != nullptr) *result = 0;
    if (allowed != nullptr) *allowed = FALSE;
    // Sections and functions are shown by a later part of the view: their picks are refused.
    if (name != nullptr) return S_OK;
    const bool sameScript = scriptShown && classId == currentClassId && routine == currentRoutine;
    if (!sameScript) {
        if (scriptShown && !CommitScript()) return S_OK;
        // A pick of another object opens on that object's first event.
        ShowEventScript(classId, classId == currentClassId ? routine : QXWS_NO_ROUTINE);
    }
    // After a pick in the view's selector the person types into the script shown.
    if (editor != nullptr && IsWindowVisible(window)) editor->Activate();
    if (allowed != nullptr) *allowed = TRUE;
    return S_OK;
}
