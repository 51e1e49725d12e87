// The selector's requests: a person's pick of another script (an event, a function, a declare
// section) commits the script shown and then shows the one picked; a commit that fails refuses
// the pick, and the selector puts its lists back on the script still shown.
#include "painters/script/script_view.h"

HRESULT CQXWS_ScriptView::OnSelectorRequest(const char* name, DWORD classId, WORD routine, const char*, DWORD* result,
                                            BOOL* allowed) {
    if (result != nullptr) *result = 0;
    if (allowed != nullptr) *allowed = FALSE;
    const DWORD kind = SectionKindOfEntry(name);
    if (kind == QXWS_ENTRY_EVENT && name != nullptr) return S_OK;
    const bool function = kind == QXWS_ENTRY_OBJECT_FUNCTION;
    if (function && routine == QXWS_NO_ROUTINE) return S_OK;  // the class has no function to show
    const bool sections = scriptMode == QXWS_MODE_VARIABLES || scriptMode == QXWS_MODE_EXTERNAL_FUNCTIONS;
    const DWORD modeOfKind = kind == QXWS_ENTRY_EVENT ? QXWS_MODE_EVENT : QXWS_MODE_FUNCTION;
    const bool sameScript = scriptShown && (kind > QXWS_ENTRY_OBJECT_FUNCTION
                                                ? sections && sectionKind == kind
                                                : scriptMode == modeOfKind && classId == currentClassId && routine == currentRoutine);
    if (!sameScript) {
        if (scriptShown && !CommitScript()) return S_OK;
        LeaveAncestorDisplay();
        if (kind == QXWS_ENTRY_EVENT) {
            // A pick of another object opens on that object's first event.
            const bool sameObject = scriptMode == QXWS_MODE_EVENT && classId == currentClassId;
            ShowEventScript(classId, sameObject ? routine : QXWS_NO_ROUTINE);
        } else if (function) {
            if (!ShowFunctionScript(classId, routine, kind)) return S_OK;
        } else {
            EntryLocation locator{};
            locator.ClassId = classId;
            locator.RoutineNumber = QXWS_NO_ROUTINE;
            locator.RoutineKind = kind;
            SelectScript(&locator);
        }
    }
    // After a pick in the view's selector the person types into the script shown.
    if (editor != nullptr && IsWindowVisible(window)) editor->Activate();
    if (allowed != nullptr) *allowed = TRUE;
    return S_OK;
}
