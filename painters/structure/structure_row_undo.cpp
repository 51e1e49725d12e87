/*
 * Implements undo and redo for single edits of the structure grid: an inserted row, a deleted row
 * and a changed item. A unit is created around the edit, handed to the undo manager, and later
 * replays or reverses the edit by sending messages to the grid. Undo and redo start with
 * ViewExists and give E_FAIL without touching the grid if the view is gone. Units hold plain row
 * numbers, so they are right only when run in the order of the recorded edits, or its reverse.
 * Edits that add or remove a row end by letting the view look up its new-member row again.
 */
#include "painters/structure/structure_row_undo.h"

#include <cstdlib>

#include "framework/module/com_helpers.h"

// The same view is kept under two types. The conversion to the interface pointer happens here,
// while the view exists, so ViewExists can later pass that pointer on without using the object.
CQXWS_StructureEditUndo::CQXWS_StructureEditUndo(IQXWS_ServiceContainer* container, HWND grid, UINT descriptionId,
                                                 CQXWS_StructureView* view)
    : container_(container), grid_(grid), descriptionId_(descriptionId), view_(view), owner_(view) {}

// Dereferences the view, so call it only after ViewExists has returned true.
void CQXWS_StructureEditUndo::RowsChanged() const { owner_->FindNewMemberRow(); }

// A missing layout manager or a failed call counts as a view that is gone.
bool CQXWS_StructureEditUndo::ViewExists() const {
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

// An item without a value is written as an empty string. Row numbers don't change here, so
// RowsChanged isn't needed.
HRESULT CQXWS_ItemChangeUndo::Write(const ItemValue& value) {
    if (!ViewExists()) return E_FAIL;
    QXRSE_SetItemString(grid_, record_.Row, record_.Column, value.NoValue ? "" : value.Text.c_str());
    return S_OK;
}

CQXWS_RowInsertUndo::CQXWS_RowInsertUndo(IQXWS_ServiceContainer* container, HWND grid, LONG row, UINT descriptionId,
                                         CQXWS_StructureView* view)
    : CQXWS_StructureEditUndo(container, grid, descriptionId, view), row_(row) {}

HRESULT CQXWS_RowInsertUndo::Create(IQXWS_ServiceContainer* container, HWND grid, LONG row, UINT descriptionId,
                                    CQX_IfacePtr<IQXWS_UndoUnit>* unit, CQXWS_StructureView* view, ContextRecord*) {
    return QXWS_MakeUndoUnit<CQXWS_RowInsertUndo>(unit, container, grid, row, descriptionId, view);
}

HRESULT CQXWS_RowInsertUndo::Undo() {
    if (!ViewExists()) return E_FAIL;
    // row_ is the number the row had when inserted, which fits only once later row edits have been
    // undone.
    QXRSE_SendControlMessage(grid_, QXRSE_GRID_DELETE_ROW, 0, row_);
    RowsChanged();
    return S_OK;
}

HRESULT CQXWS_RowInsertUndo::Redo() {
    if (!ViewExists()) return E_FAIL;
    // Inserts an empty row; the item change units recorded after this one by InsertMemberRow write
    // the name and type when they are redone.
    const LRESULT row = QXRSE_SendControlMessage(grid_, QXRSE_GRID_INSERT_ROW, 0, row_);
    if (row > 0) QXRSE_SendControlMessage(grid_, QXRSE_GRID_SCROLL_TO_ROW, 0, row);
    RowsChanged();
    return S_OK;
}

CQXWS_RowDeleteUndo::CQXWS_RowDeleteUndo(IQXWS_ServiceContainer* container, HWND grid, LONG row, UINT descriptionId,
                                         CQXWS_StructureView* view)
    : CQXWS_StructureEditUndo(container, grid, descriptionId, view), row_(row) {}

HRESULT CQXWS_RowDeleteUndo::Create(IQXWS_ServiceContainer* container, HWND grid, LONG row, UINT descriptionId,
                                    CQX_IfacePtr<IQXWS_UndoUnit>* unit, CQXWS_StructureView* view) {
    return QXWS_MakeUndoUnit<CQXWS_RowDeleteUndo>(unit, container, grid, row, descriptionId, view);
}

namespace {

// Reads one item through the getter that matches its column's value type, and records whether
// there was a value at all.
SavedItem SaveItem(HWND grid, LONG row, LONG column) {
    SavedItem item;
    item.ValueType = WORD(QXRSE_GetColumnType(grid, column));
    // Stays in force when the type matches no branch or the text length is negative, so such an
    // item is saved as having no value.
    LONG answer = QXRSE_NO_VALUE;
    if (QXRSE_IsTextValue(item.ValueType)) {
        const LONG length = QXRSE_GetItemStringLength(grid, row, column, 0, 0);
        if (length >= 0) {
            // Room for the terminating zero that the grid writes, dropped again by the resize: a
            // text of length 4 is read into 5 bytes and kept as 4.
            item.Text.assign(size_t(length) + 1, '\0');
            answer = QXRSE_GetItemString(grid, row, column, item.Text.data(), length + 1, 0, 0);
            item.Text.resize(size_t(length));
        }
    } else if (QXRSE_IsNumberValue(item.ValueType)) {
        answer = QXRSE_GetItemNumber(grid, row, column, &item.Number);
    } else if (QXRSE_IsDateValue(item.ValueType)) {
        answer = QXRSE_GetItemDateTime(grid, row, column, &item.DateTime);
    } else if (item.ValueType == QXRSE_VALUE_DECIMAL) {
        QXVM_StructOp5555(&item.Decimal);
        answer = QXRSE_GetItemDecimal(grid, row, column, &item.Decimal);
    }
    // A negative answer from the getter means no value.
    item.NoValue = answer < 0 ? 1 : 0;
    return item;
}

// A text without a value is written back as an empty string; for other types the new row's item is
// left as the insert made it.
void RestoreItem(HWND grid, LONG row, LONG column, const SavedItem& item) {
    if (QXRSE_IsTextValue(item.ValueType)) QXRSE_SetItemString(grid, row, column, item.NoValue ? "" : item.Text.c_str());
    if (item.NoValue) return;
    if (QXRSE_IsNumberValue(item.ValueType)) QXRSE_SetItemNumber(grid, row, column, item.Number);
    else if (QXRSE_IsDateValue(item.ValueType)) QXRSE_SetItemDateTime(grid, row, column, &item.DateTime);
    else if (item.ValueType == QXRSE_VALUE_DECIMAL) QXRSE_SetItemDecimal(grid, row, column, &item.Decimal);
}

}  // namespace

// Has to run while the row is still in the grid. If Describe gives no text the count is 0 and no
// items are saved.
HRESULT CQXWS_RowDeleteUndo::Init() {
    char* text = QXRSE_Describe(grid_, "rowsheet.column.count");
    columnCount_ = WORD(text != nullptr ? atoi(text) : 0);
    QXRSE_FreeText(grid_, text);
    saved_.reserve(columnCount_);
    // Grid columns count from 1, so column n is kept at saved_[n - 1]; Undo relies on the same
    // offset.
    for (LONG column = 1; column <= columnCount_; ++column) saved_.push_back(SaveItem(grid_, row_, column));
    return S_OK;
}

// Every saved column goes back, the marker of a dragged new-member row among them.
HRESULT CQXWS_RowDeleteUndo::Undo() {
    if (!ViewExists()) return E_FAIL;
    const LONG row = LONG(QXRSE_SendControlMessage(grid_, QXRSE_GRID_INSERT_ROW, 0, row_));
    // The items go to the row number the grid returned, and a failed insert skips the loop.
    for (LONG column = 1; row > 0 && column <= LONG(saved_.size()); ++column) RestoreItem(grid_, row, column, saved_[size_t(column - 1)]);
    RowsChanged();
    return S_OK;
}

HRESULT CQXWS_RowDeleteUndo::Redo() {
    if (!ViewExists()) return E_FAIL;
    // The values saved by Init are kept, so a later Undo can restore the row again.
    QXRSE_SendControlMessage(grid_, QXRSE_GRID_DELETE_ROW, 0, row_);
    RowsChanged();
    return S_OK;
}

// A null unit is ignored, as is a container without an undo manager.
void QXWS_AddStructureUndo(IQXWS_ServiceContainer* container, IQXWS_UndoUnit* unit) {
    CQX_IfacePtr<IQXWS_UndoManager> undo = QueryServiceAs<IQXWS_UndoManager>(container, IID_IQXWS_UndoManager);
    if (undo && unit != nullptr) undo->Add(unit);
}
