/*
 * Wraps one recorded deletion or creation of a routine for the undo stack; events and functions
 * differ here only in the ids of the two descriptions.
 */
#include "painters/window/routine_undo_units.h"

#include "framework/module/com_helpers.h"
#include "resources/string_ids.h"

CQXWS_RoutineUndoUnit::CQXWS_RoutineUndoUnit(std::unique_ptr<RoutineUndoRecord> record, UINT deleteId, UINT createId)
    : record_(std::move(record)), deleteId_(deleteId), createId_(createId) {}

bool CQXWS_RoutineUndoUnit::ViewExists() const {
    auto layout = QueryServiceAs<IQXWS_LayoutManager>(record_->Container.Get(), IID_IQXWS_LayoutManager);
    BOOL holds = FALSE;
    // The view is a bare pointer that may have outlived its list, so here it serves only as a key
    // to ask the layout with; Undo and Redo call through it after the layout has confirmed it.
    IQXWS_View* view = record_->View;
    return layout && SUCCEEDED(layout->HoldsView(view, &holds)) && holds;
}

HRESULT CQXWS_RoutineUndoUnit::Undo() {
    if (!ViewExists()) return E_FAIL;
    record_->View->UndoAction(record_.get());
    return S_OK;
}

HRESULT CQXWS_RoutineUndoUnit::Redo() {
    if (!ViewExists()) return E_FAIL;
    record_->View->RedoAction(record_.get());
    return S_OK;
}

// Kind 1 gives the delete text and another kind the create text; the text is the same whether the
// step is about to be undone or redone.
HRESULT CQXWS_RoutineUndoUnit::GetDescription(IQXVM_String** description) {
    return LoadDescription(record_->Kind == 1 ? deleteId_ : createId_, description);
}

CQXWS_EventUndoUnit::CQXWS_EventUndoUnit(std::unique_ptr<RoutineUndoRecord> record)
    : CQXWS_RoutineUndoUnit(std::move(record), QXWS_IDS_EVENT_DELETE, QXWS_IDS_EVENT_CREATE) {}

CQXWS_FunctionUndoUnit::CQXWS_FunctionUndoUnit(std::unique_ptr<RoutineUndoRecord> record)
    : CQXWS_RoutineUndoUnit(std::move(record), QXWS_IDS_FUNCTION_DELETE, QXWS_IDS_FUNCTION_CREATE) {}

HRESULT QXWS_MakeRoutineUndoUnit(bool events, std::unique_ptr<RoutineUndoRecord> record, CQX_IfacePtr<IQXWS_UndoUnit>* unit) {
    if (events) return QXWS_MakeUndoUnit<CQXWS_EventUndoUnit>(unit, std::move(record));
    return QXWS_MakeUndoUnit<CQXWS_FunctionUndoUnit>(unit, std::move(record));
}
