/*
 * Holds the base of the structure view's undo units and the unit that writes one grid cell. Each
 * unit keeps the view it belongs to, and a write first asks the layout manager whether that view
 * is still held. New units reach the undo manager through the helper at the end.
 */
#include "painters/script/structure_row_undo.h"

#include "framework/module/com_helpers.h"

CQXWS_StructureEditUndo::CQXWS_StructureEditUndo(IQXWS_ServiceContainer* container, HWND grid, UINT descriptionId,
                                                 CQXWS_StructureView* view)
    : container_(container), grid_(grid), descriptionId_(descriptionId), view_(view) {}

bool CQXWS_StructureEditUndo::ViewExists() const {
    // A missing layout manager or a failed query counts as "no view", so an undo is refused when
    // in doubt.
    CQX_IfacePtr<IQXWS_LayoutManager> layout = QueryServiceAs<IQXWS_LayoutManager>(container_.Get(), IID_IQXWS_LayoutManager);
    BOOL holds = FALSE;
    return layout && SUCCEEDED(layout->HoldsView(view_, &holds)) && holds;
}

CQXWS_ItemChangeUndo::CQXWS_ItemChangeUndo(IQXWS_ServiceContainer* container, HWND grid, const ItemEditRecord& record,
                                           UINT descriptionId, CQXWS_StructureView* view)
    : CQXWS_StructureEditUndo(container, grid, descriptionId, view), record_(record) {}

HRESULT CQXWS_ItemChangeUndo::Create(IQXWS_ServiceContainer* container, HWND grid, const ItemEditRecord& record,
                                     UINT descriptionId, CQX_IfacePtr<IQXWS_UndoUnit>* unit, CQXWS_StructureView* view,
                                     ContextRecord*) {
    return QXWS_MakeUndoUnit<CQXWS_ItemChangeUndo>(unit, container, grid, record, descriptionId, view);
}

HRESULT CQXWS_ItemChangeUndo::Write(const ItemValue& value) {
    if (!ViewExists()) return E_FAIL;
    // A cell without a value is written as an empty string, whatever Text holds.
    QXRSE_SetItemString(grid_, record_.Row, record_.Column, value.NoValue ? "" : value.Text.c_str());
    return S_OK;
}

void QXWS_AddStructureUndo(IQXWS_ServiceContainer* container, IQXWS_UndoUnit* unit) {
    CQX_IfacePtr<IQXWS_UndoManager> undo = QueryServiceAs<IQXWS_UndoManager>(container, IID_IQXWS_UndoManager);
    // Without an undo manager the edit stands but cannot be undone.
    if (undo && unit != nullptr) undo->Add(unit);
}
