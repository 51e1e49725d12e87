// The structure view's answers to its grid's notifications: typing, accepting an item, a new
// current cell, the focus leaving the grid, and the new-member row that follows a completed one.

#include "framework/module/module_startup.h"
#include "framework/painter/bus_messages.h"
#include "painters/structure/structure_row_undo.h"
#include "painters/structure/structure_view.h"
#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"

namespace {
// Turns the grid's notifications into the structure view's state. The first change in a cell
// stores its old text in itemEdit; accepting, moving to another cell or losing the focus then
// leads to CommitItemEdit, which compares that text with the cell and adds an undo unit when they
// differ. Accepting takes two notifications: the first checks the structure and sets itemAccepted,
// the second consumes that flag to decide whether a new row follows. MakeNewMemberRow moves
// lastRow and the row marker on to that row.
constexpr DWORD kLastActionItemEdit = 6;
}

LONG CQXWS_StructureView::OnGridEvent(UINT, HWND, UINT notifyCode) {
    LONG row = 0, column = 0;
    switch (notifyCode) {
    case QXRSE_GRIDN_FIRST_CHANGE:
        modified = 1;
        Activate();
        if (!suppressGridEvents) BroadcastModified();
        QXRSE_GetCurrentCell(gridWindow, &row, &column);
        // The old value is read again unless the record already belongs to this cell and holds
        // NoValue, so a cell that began without a value stays on record as such.
        if (row > 0 && !(itemEdit.Row == row && itemEdit.Column == column && itemEdit.OldValue.NoValue)) {
            itemEdit.Row = row;
            itemEdit.Column = WORD(column);
            itemEdit.ValueType = WORD(QXRSE_GetColumnType(gridWindow, column));
            ReadCellText(&itemEdit.OldValue, row, column);
        }
        break;
    case QXRSE_GRIDN_PRESSED: {
        Activate();
        const PointerObject under = ObjectUnderPointer();
        if (under.row == 0) break;
        if (under.name == MarkerColumnName()) {
            PressMarker(under.row);
            break;
        }
        ClearRowSelection();
        mouseMode = 1;
        anchorRow = clickedRow = rangeFirst = rangeLast = 0;
        break;
    }
    case QXRSE_GRIDN_POINTER_MOVED:
        OnPointerMoved();
        break;
    case QXRSE_GRIDN_RELEASED:
        OnButtonReleased();
        break;
    case QXRSE_GRIDN_CELL_CHANGED: {
        QXRSE_GetCurrentCell(gridWindow, &row, &column);
        MemberRowRecord member;
        if (previousColumn != 0 && previousRow != 0 && previousColumn == QXWS_STRUCTURE_NAME_COLUMN &&
            QXRSE_GetItemStringLength(gridWindow, previousRow, QXWS_STRUCTURE_NAME_COLUMN, 0, 0) > QXWS_STRUCTURE_NAME_LIMIT) {
            ReadMemberRow(&member, previousRow);
            break;
        }
        // The grid's current cell is already the new one here. CommitItemEdit still finds the cell
        // that was edited, because it goes by the position stored in itemEdit.
        previousColumn = column;
        previousRow = row;
        Activate();
        CommitItemEdit();
        break;
    }
    case QXRSE_GRIDN_ITEM_ACCEPTED: {
        itemAccepted = 1;
        Activate();
        QXRSE_GetCurrentCell(gridWindow, &row, &column);
        BOOL checked = TRUE;
        if (declared || isNew) {
            ApplyNameField();
            checked = ValidateMembers();
        }
        // The source is built only to learn whether it can be: the text is freed unread, and the
        // idle status needs both a built source and a passed check.
        if (char* text = BuildSource(structName.c_str())) {
            QXVM_HeapFree(context->Heap, text);
            if (checked) QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_IDLE_STATUS, 0);
        }
        if (isNew && kind == QXWS_STRUCTURE_OBJECT && !structName.empty()) DeclareObjectStructure(1);
        // Filled before CommitItemEdit, so that an edit of the type cell itself is recorded with
        // the default as its new value and not with a blank.
        if (QXRSE_GetItemStringLength(gridWindow, row, QXWS_STRUCTURE_TYPE_COLUMN, 0, 0) <= 0)
            QXRSE_SetItemString(gridWindow, row, QXWS_STRUCTURE_TYPE_COLUMN, DefaultTypeFor(row).c_str());
        CommitItemEdit();
        break;
    }
    case QXRSE_GRIDN_FOCUS_LOST:
        if (closing) break;
        // The pending edit is recorded before AcceptAndValidate, which runs for a changed
        // structure of either kind; only QXWS_STRUCTURE_OBJECT goes on to be declared.
        CommitItemEdit();
        if (!suppressGridEvents && (modified || rowsDragged) && SUCCEEDED(AcceptAndValidate(FALSE)) &&
            kind == QXWS_STRUCTURE_OBJECT)
            DeclareObjectStructure(1);
        break;
    case QXRSE_GRIDN_RIGHT_CLICK:
        Activate();
        QXRSE_SetActionCode(gridWindow, 1, 0);
        break;
    case QXRSE_GRIDN_AFTER_ACCEPT:
        Activate();
        modified = 1;
        BroadcastModified();
        lastAction = kLastActionItemEdit;
        if (!itemAccepted) break;
        itemAccepted = 0;
        QXRSE_GetCurrentCell(gridWindow, &row, &column);
        // With lastRow 5, an accept that ends in the name column of row 5 asks for row 6. In
        // another column of row 5 the flag is set again, so a later accept can still add the row.
        if (row == lastRow && column == QXWS_STRUCTURE_NAME_COLUMN) MakeNewMemberRow();
        else if (row == lastRow) itemAccepted = 1;
        break;
    default:
        break;
    }
    return 1;
}

// Row 4 takes the type of row 3; row 1 has none above it and takes a string resource, or an empty
// string if the load fails.
std::string CQXWS_StructureView::DefaultTypeFor(LONG row) {
    MemberRowRecord above;
    if (row > 1) {
        ReadMemberRow(&above, row - 1);
        return above.Type;
    }
    char text[64] = {};
    LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_TYPE_STRING, text, sizeof text);
    return text;
}

void CQXWS_StructureView::MakeNewMemberRow() {
    SendMessageA(gridWindow, WM_SETREDRAW, FALSE, 0);
    // The search starts at the top each time, which works because the body has just deselected the
    // row it found; the answer 0 ends it.
    for (LONG row = 0; (row = LONG(SendMessageA(gridWindow, QXRSE_GRID_NEXT_SELECTED, 0, 0))) != 0;)
        SendMessageA(gridWindow, QXRSE_GRID_SELECT_ROW, 0, row);
    // The completed row needs its type first, because the new row copies it below.
    if (QXRSE_GetItemStringLength(gridWindow, lastRow, QXWS_STRUCTURE_TYPE_COLUMN, 0, 0) <= 0)
        QXRSE_SetItemString(gridWindow, lastRow, QXWS_STRUCTURE_TYPE_COLUMN, DefaultTypeFor(lastRow).c_str());
    SetMarker(lastRow, false);
    const LONG completed = lastRow;
    lastRow = LONG(SendMessageA(gridWindow, QXRSE_GRID_INSERT_ROW, 0, completed + 1));
    MemberRowRecord member;
    ReadMemberRow(&member, completed);
    QXRSE_SetItemString(gridWindow, lastRow, QXWS_STRUCTURE_TYPE_COLUMN, member.Type.c_str());
    SetMarker(lastRow, true);
    RedrawGrid(TRUE);
}

// Keeps "no value" apart from an empty string: a negative length or QXRSE_NO_VALUE leaves NoValue
// at 1, while a cell of length 0 otherwise gives NoValue 0 and an empty Text.
void CQXWS_StructureView::ReadCellText(ItemValue* value, LONG row, LONG column) {
    const LONG length = QXRSE_GetItemStringLength(gridWindow, row, column, 0, 0);
    value->NoValue = 1;
    value->Text.clear();
    if (length < 0) return;
    // One byte more for the terminator: "int" has length 3, is read through 4 bytes and cut back
    // to 3.
    std::string text(size_t(length) + 1, '\0');
    if (QXRSE_GetItemString(gridWindow, row, column, text.data(), length + 1, 0, 0) == QXRSE_NO_VALUE) return;
    text.resize(size_t(length));
    value->NoValue = 0;
    value->Text = std::move(text);
}

BOOL CQXWS_StructureView::SameCellValue(const ItemValue& newValue, const ItemValue& oldValue) {
    if (newValue.NoValue && oldValue.NoValue) return TRUE;
    return !newValue.NoValue && !oldValue.NoValue && newValue.Text == oldValue.Text ? TRUE : FALSE;
}

// An unchanged value leaves the record open, so a later call compares again. After a difference
// the record is emptied, even when the undo unit could not be created.
void CQXWS_StructureView::CommitItemEdit() {
    if (itemEdit.Row <= 0) return;
    ReadCellText(&itemEdit.NewValue, itemEdit.Row, itemEdit.Column);
    if (SameCellValue(itemEdit.NewValue, itemEdit.OldValue)) return;
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    if (SUCCEEDED(CQXWS_ItemChangeUndo::Create(serviceContainer.Get(), gridWindow, itemEdit, QXWS_IDS_DATA_ITEM_CHANGE, &unit, this, context)))
        QXWS_AddStructureUndo(serviceContainer.Get(), unit.Get());
    itemEdit = ItemEditRecord{};
}
