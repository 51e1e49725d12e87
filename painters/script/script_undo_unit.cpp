/*
 * Takes a recorded script change out of the editor or puts it back by handing the unit's context
 * to the script view it came from. Both directions first ask the layout manager whether that view
 * is still held, and fail with E_FAIL when it is not.
 */
#include "painters/script/script_undo_unit.h"

#include "framework/module/com_helpers.h"
#include "painters/script/script_view.h"
#include "platform/qxdev/layout_manager.h"
#include "resources/string_ids.h"

CQXWS_ScriptEditContext::CQXWS_ScriptEditContext(IQXWS_ServiceContainer* container) : services(container) {
    bus = QueryServiceAs<IQXWS_NotifyBus>(container, IID_IQXWS_NotifyBus);
}

// With no layout manager service, holds stays FALSE and the view counts as gone.
CQXWS_ScriptView* CQXWS_ScriptUndoUnit::LiveView() const {
    if (context->view == nullptr) return nullptr;
    BOOL holds = FALSE;
    if (auto layout = QueryServiceAs<IQXWS_LayoutManager>(context->services.Get(), IID_IQXWS_LayoutManager))
        layout->HoldsView(static_cast<IQXWS_View*>(context->view), &holds);
    return holds ? context->view : nullptr;
}

HRESULT CQXWS_ScriptUndoUnit::Undo() {
    CQXWS_ScriptView* view = LiveView();
    if (view == nullptr) return E_FAIL;
    view->UndoScriptChange(context.get());
    return S_OK;
}

HRESULT CQXWS_ScriptUndoUnit::Redo() {
    CQXWS_ScriptView* view = LiveView();
    if (view == nullptr) return E_FAIL;
    view->RedoScriptChange(context.get());
    return S_OK;
}

HRESULT CQXWS_ScriptUndoUnit::GetDescription(IQXVM_String** description) {
    UINT id = QXWS_IDS_SCRIPT_CHANGE;
    // Any routineKind other than 0 is described as a function.
    if (context->kind == QXWS_CHANGE_ROUTINE_DELETION) id = context->routineKind != 0 ? QXWS_IDS_FUNCTION_DELETE : QXWS_IDS_EVENT_DELETE;
    return LoadDescription(id, description);
}
