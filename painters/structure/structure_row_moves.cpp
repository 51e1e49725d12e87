// The structure view's row edits over the selection: moving the selected rows by dragging,
// deleting them, copying them as STRUCTURECLIP90 lines and pasting such lines as rows. Each
// records its undo units, a move and a paste as one step.

#include <cstring>
#include <vector>

#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/module/qx_string.h"
#include "painters/structure/structure_clip.h"
#include "painters/structure/structure_row_undo.h"
#include "painters/structure/structure_view.h"
#include "resources/string_ids.h"

namespace {

// Stored in lastAction at the end of a completed drag; PressMarker resets that field to 0.
constexpr DWORD kLastActionDrag = 0x13;

// An undo group for the life of the object (nothing without an undo manager).
class UndoGroup {
public:
    // Units added while the object lives fall between BeginGroup and EndGroup, which is what makes
    // a whole drag, delete or paste one undo step. LoadStringA cuts a description longer than 63
    // characters to fit the buffer.
    UndoGroup(IQXWS_ServiceContainer* container, UINT descriptionId)
        : undo_(QueryServiceAs<IQXWS_UndoManager>(container, IID_IQXWS_UndoManager)) {
        char text[64] = {};
        LoadStringA(g_qxwsProcess.workspaceInstance, descriptionId, text, sizeof text);
        CQX_String description(text);
        if (undo_) undo_->BeginGroup(description.Object());
    }
    // Runs on each way out of the enclosing method, so an early return or a failed insert still
    // closes the group.
    ~UndoGroup() {
        if (undo_) undo_->EndGroup();
    }
    // A copy would call EndGroup a second time for one BeginGroup.
    UndoGroup(const UndoGroup&) = delete;
    UndoGroup& operator=(const UndoGroup&) = delete;

private:
    CQX_IfacePtr<IQXWS_UndoManager> undo_;
};

}  // namespace

// The unit must be created before the delete message, because creating it reads the row's items
// from the grid. If creation fails the row is still deleted, only without an undo unit.
void CQXWS_StructureView::RecordRowDelete(LONG row) {
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    if (SUCCEEDED(CQXWS_RowDeleteUndo::Create(serviceContainer.Get(), gridWindow, row, QXWS_IDS_DATA_DELETE_ROW, &unit, this)))
        QXWS_AddStructureUndo(serviceContainer.Get(), unit.Get());
    SendMessageA(gridWindow, QXRSE_GRID_DELETE_ROW, 0, row);
}

// A row inserted before `before` holding the member, with its units: the insert, then an item
// change for each column whose old and new texts are the item as stored.
LONG CQXWS_StructureView::InsertMemberRow(LONG before, const std::string& type, const std::string& name) {
    // Returns the new row's number, or 0 when the grid refuses the insert; callers test for that
    // before counting the row.
    const LONG row = LONG(SendMessageA(gridWindow, QXRSE_GRID_INSERT_ROW, 0, before));
    if (row <= 0) return 0;
    QXRSE_SetItemString(gridWindow, row, QXWS_STRUCTURE_NAME_COLUMN, name.c_str());
    QXRSE_SetItemString(gridWindow, row, QXWS_STRUCTURE_TYPE_COLUMN, type.c_str());
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    // This unit keeps just the row number, so its Redo brings back an empty row. The item changes
    // recorded after it carry the texts.
    if (SUCCEEDED(CQXWS_RowInsertUndo::Create(serviceContainer.Get(), gridWindow, row, QXWS_IDS_DATA_INSERT_ROW, &unit, this, context)))
        QXWS_AddStructureUndo(serviceContainer.Get(), unit.Get());
    for (LONG column : {QXWS_STRUCTURE_TYPE_COLUMN, QXWS_STRUCTURE_NAME_COLUMN}) {
        ItemEditRecord record;
        record.Row = row;
        record.Column = WORD(column);
        record.ValueType = WORD(QXRSE_GetColumnType(gridWindow, column));
        // Reads the text back from the grid rather than using the argument, so the unit holds what
        // the column really stored.
        ReadCellText(&record.OldValue, row, column);
        record.NewValue = record.OldValue;
        CQX_IfacePtr<IQXWS_UndoUnit> change;
        if (SUCCEEDED(CQXWS_ItemChangeUndo::Create(serviceContainer.Get(), gridWindow, record, QXWS_IDS_DATA_ITEM_CHANGE, &change, this, context)))
            QXWS_AddStructureUndo(serviceContainer.Get(), change.Get());
    }
    return row;
}

// Moves by copying the selected rows, deleting them and inserting the copies before dropRow,
// correcting lastRow and dropRow as numbers shift. With 2 and 3 selected out of five rows, lastRow
// 5 and dropRow 5, the deletes bring both to 3; the inserts land at 3 and 4 and push lastRow back
// to 5, giving the order 1, 4, 2, 3, 5.
LONG CQXWS_StructureView::MoveSelectedRows(LONG dropRow) {
    struct Dragged {
        MemberRowRecord member;
        LONG row;
        bool newMemberRow;
    };
    std::vector<Dragged> dragged;
    for (LONG row = 0; (row = LONG(SendMessageA(gridWindow, QXRSE_GRID_NEXT_SELECTED, 0, row))) != 0;) {
        // Whether this is the new-member row has to be noted now, since the deletes below change
        // lastRow.
        Dragged entry{{}, row, row == lastRow};
        ReadMemberRow(&entry.member, row);
        dragged.push_back(std::move(entry));
    }
    savedRow = lastRow;
    // Drawing is still off when this returns; OnButtonReleased calls RedrawGrid(TRUE) afterwards.
    SendMessageA(gridWindow, WM_SETREDRAW, FALSE, 0);
    UndoGroup group(serviceContainer.Get(), QXWS_IDS_DATA_DRAG);
    // The search restarts at 0 each time because a delete renumbers the rows below it. The loop
    // ends because each pass removes a selected row.
    for (LONG row = 0; (row = LONG(SendMessageA(gridWindow, QXRSE_GRID_NEXT_SELECTED, 0, 0))) != 0;) {
        RecordRowDelete(row);
        if (row < lastRow) --lastRow;
        if (row < dropRow) --dropRow;
    }
    LONG insertAt = dropRow;
    for (const Dragged& entry : dragged) {
        const LONG row = InsertMemberRow(insertAt, entry.member.Type, entry.member.Name);
        if (row <= 0) continue;
        // An insert at or above the new-member row pushes it down by one. If that row was itself
        // dragged, lastRow is instead set to where its copy lands.
        if (row <= lastRow && !entry.newMemberRow) ++lastRow;
        if (entry.newMemberRow) lastRow = row;
        insertAt = row + 1;
    }
    // The pending edit is addressed by row number, which may now belong to another row.
    itemEdit = ItemEditRecord{};
    lastAction = kLastActionDrag;
    return 1;
}

// Returns how many deleted rows lay above lastRow, which is how far lastRow moved up. With lastRow
// 6 and rows 2, 4 and 8 selected, the deletes hit 2, 3 and 6, lastRow ends at 4 and the result is
// 2.
LONG CQXWS_StructureView::DeleteSelectedRows() {
    UndoGroup group(serviceContainer.Get(), QXWS_IDS_DATA_DELETE_ROW);
    LONG above = 0;
    for (LONG row = 0; (row = LONG(SendMessageA(gridWindow, QXRSE_GRID_NEXT_SELECTED, 0, 0))) != 0;) {
        RecordRowDelete(row);
        if (row < lastRow) {
            --lastRow;
            ++above;
        }
    }
    return above;
}

// Returns null when no row is selected or memory is short. Selected rows that ReadMemberRow
// rejects are left out, so the text can be empty although a block is returned. The caller receives
// the block.
HGLOBAL CQXWS_StructureView::CopySelectedRows() {
    std::string lines;
    bool any = false;
    for (LONG row = 0; (row = LONG(SendMessageA(gridWindow, QXRSE_GRID_NEXT_SELECTED, 0, row))) != 0;) {
        any = true;
        MemberRowRecord member;
        if (ReadMemberRow(&member, row)) lines += QXWS_ClipLine(member.Type, member.Name);
    }
    if (!any) return nullptr;
    // The extra byte, zeroed by GMEM_ZEROINIT, is the terminator; the copy below doesn't write
    // one.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, lines.size() + 1);
    if (block == nullptr) return nullptr;
    if (void* data = GlobalLock(block)) {
        std::memcpy(data, lines.data(), lines.size());
        GlobalUnlock(block);
    }
    return block;
}

// The block is read within its own size: a block without a terminating zero is read to its end.
LONG CQXWS_StructureView::PasteRows(HGLOBAL block, LONG firstRow) {
    // A null, empty or unlockable block returns 0 before the undo group opens, so no empty group
    // is recorded.
    const SIZE_T size = block != nullptr ? GlobalSize(block) : 0;
    const void* data = size != 0 ? GlobalLock(block) : nullptr;
    if (data == nullptr) return 0;
    const std::string copy(static_cast<const char*>(data), size);
    GlobalUnlock(block);
    UndoGroup group(serviceContainer.Get(), QXWS_IDS_DATA_INSERT_ROW);
    // A view into copy, which must therefore outlive the parse loop.
    std::string_view rest = copy;
    ClipLineRecord line;
    LONG pasted = 0;
    while (QXWS_ParseClipLine(&rest, &line)) {
        // Adding pasted keeps the lines in order: two lines at firstRow 3 become rows 3 and 4, and
        // a lastRow of 5 becomes 7. A refused insert ends the paste but keeps the rows already in.
        if (InsertMemberRow(firstRow + pasted, line.Type, line.Name) <= 0) break;
        if (firstRow + pasted <= lastRow) ++lastRow;
        ++pasted;
    }
    return pasted;
}

void CQXWS_StructureView::OnPointerMoved() {
    const PointerObject under = ObjectUnderPointer();
    // Mode 1 is a press on a row that wasn't selected; it becomes a drag, mode 2, once the pointer
    // reaches a different row.
    if (mouseMode == 1) {
        if (under.row != 0 && clickedRow != 0 && under.row != clickedRow) {
            mouseMode = 2;
            SetCapture(gridWindow);
        }
        return;
    }
    // Staying on the same row returns here, so the line is redrawn only when the target changes.
    if (mouseMode != 2 || under.name.empty() || under.row == 0 || under.row == dragRow) return;
    dragRow = under.row;
    // The top edge of the target row: with a header of 60 and a detail height of 20, row 3 gives
    // 100.
    const int y = detailHeight * (dragRow - 1) + headerHeight;
    char statement[64];
    // The line is hidden while its two ends move, so it isn't shown slanted in between.
    for (const char* text : {"dragline.visible=FALSE", "dragline.y1=%d", "dragline.y2=%d", "dragline.visible=TRUE"}) {
        wsprintfA(statement, text, y);
        if (char* fault = QXRSE_Modify(gridWindow, statement)) QXRSE_FreeText(gridWindow, fault);
    }
    rowsDragged = 1;
    BroadcastModified();
}

void CQXWS_StructureView::OnButtonReleased() {
    if (mouseMode == 2) {
        if (char* fault = QXRSE_Modify(gridWindow, "dragline.visible=FALSE")) QXRSE_FreeText(gridWindow, fault);
        // Released away from a row, the drop uses the last row the drag line was on.
        if (const LONG row = ObjectUnderPointer().row; row != 0) dragRow = row;
        UpdateSelectionRange();
        // UpdateSelectionRange leaves rangeLast at 0 for a single selected row.
        const LONG last = rangeLast != 0 ? rangeLast : rangeFirst;
        // A drop strictly inside the selected span is ignored: with rows 3 to 6 selected, 4 and 5
        // do nothing, while 3 or less and 6 or more move.
        if (dragRow != 0 && (dragRow <= rangeFirst || dragRow >= last)) {
            // The marker comes off before the move because lastRow may name another row
            // afterwards.
            SetMarker(lastRow, false);
            MoveSelectedRows(dragRow);
            SetMarker(lastRow, true);
            QXRSE_SetCurrentCell(gridWindow, lastRow, QXWS_STRUCTURE_NAME_COLUMN);
            RedrawGrid(TRUE);
        }
    }
    // Reached in each mode, so a plain click also ends here with the drag state cleared.
    mouseMode = 0;
    dragRow = 0;
    if (GetCapture() == gridWindow) ReleaseCapture();
    PostMessageA(parentWindow, WM_INITMENUPOPUP, 0, 1);
}
