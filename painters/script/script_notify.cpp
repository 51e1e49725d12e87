// What the script view hears on its painter's bus: the painted object's class, which the painter
// makes or finds again (a new object gets its class, a save may give it another), is taken up
// by the selector and the view's first script; a change of the controls renews the objects list;
// a save first applies the shown script. The selector lets its objects list wait while the view
// is behind another tab, and renews it when the view comes to the front.
#include "painters/script/script_view.h"

namespace {

// The notices after which the painted object's class may be another.
constexpr UINT kClassNotices[] = {QXWSN_CONTROLSCHANGED, QXWSN_VIEWACTIVATED, QXWSN_AFTERSAVE};

}  // namespace

HRESULT CQXWS_ScriptView::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    // A save stores what the class holds: the shown script is applied first, and a script that
    // does not compile refuses the save (its fault in the message pane).
    if (message == QXWSN_BEFORESAVE && !CommitScript() && lParam != 0) *reinterpret_cast<HRESULT*>(lParam) = E_FAIL;
    for (UINT notice : kClassNotices)
        if (message == notice) TakePainterClass();
    return CQXWS_View::OnNotify(message, wParam, lParam);
}

void CQXWS_ScriptView::TakePainterClass() {
    if (scriptMode != QXWS_MODE_EVENT || destroying) return;
    const TypeId painted = PainterClassId();
    if (QXVM_IsNoneClass(painted)) return;
    if (painted == mainClassId) {
        if (selector != nullptr) selector->ReloadObjects();
        if (scriptShown && selector != nullptr) selector->ShowItem(currentClassId, currentRoutine, nullptr, nullptr);
        return;
    }
    if (scriptShown && !CommitScript()) return;
    mainClassId = painted;
    scriptShown = FALSE;
    currentRoutine = QXWS_NO_ROUTINE;
    if (selector != nullptr) {
        selector->LoadClass(painted);
        selector->Enable(TRUE);
    }
    if (editor != nullptr) editor->Enable(TRUE);
    editorEnabled = TRUE;
    ShowEventScript(painted, QXWS_NO_ROUTINE);
}

HRESULT CQXWS_ScriptView::BringToTop() {
    const HRESULT result = CQXWS_View::BringToTop();
    if (selector != nullptr) selector->RenewStaleObjects();
    return result;
}
