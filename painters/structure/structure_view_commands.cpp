// The structure view's commands: the states it reports for its edit and view groups, Insert
// Row, Cut, Copy, Delete and Paste of rows, cell text and the name field, Delete Row, Save,
// Close, its popup menu and the rename's undo and redo.

#include <cstring>

#include "framework/module/module_startup.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_groups.h"
#include "framework/painter/command_ids.h"
#include "painters/structure/structure_row_undo.h"
#include "painters/structure/structure_view.h"
#include "platform/qxsys/qxsys.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"

namespace {

// Turns command ids into changes of the grid and the name field, and reports which of those
// commands are enabled. Cut, Copy and Delete look for their target in a fixed order: text selected
// in the name field, then selected rows, then the in-place cell editor. Each target leaves its
// mark in lastAction, which later steers Paste. The commands that move or remove rows must also
// keep lastRow on the one row that carries the new-member marker. Changes set modified or
// rowsDragged, and Save and Close declare the structure only if one of them is set and validation
// succeeds.
constexpr LONG kEnabled = 1, kDisabled = 2;

// The alternative ids the views' own menus give the edit commands.
constexpr UINT kPasteAlias = 40244, kCutAlias = 40236, kCopyAlias = 40235, kDeleteAlias = 40233;
constexpr UINT kPrint = QXWS_CMD_PRINT_STRUCTURE, kSave = QXWS_CMD_SAVE_STRUCTURE, kDeleteStructure = QXWS_CMD_DELETE_STRUCTURE;

// What the last clipboard-relevant command was: Paste follows it before the clipboard.
enum LastStructureAction : DWORD {
    // The numbers leave this view: TellEditState hands lastAction to whoever asks over the bus, so
    // renumbering these changes what others receive.
    kCutText = 7, kCopyText = 8, kPasteText = 9, kDeleteText = 0xA,
    kCutRows = 0xB, kCopyRows = 0xD, kPasteRows = 0xF, kDeleteRows = 0x11,
    kDeletedStructure = 0x15, kNameCut = 0x17, kNameCopy = 0x19, kNamePaste = 0x1B,
};

bool ClipboardHasMembers() { return IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(QXWS_StructureClipFormat); }

}  // namespace

// Equal start and end mean a bare caret: a caret at 4 gives 4 and 4, hence false. Focus is not
// asked for, so text left selected in the field takes Cut, Copy and Delete ahead of selected rows.
bool CQXWS_StructureView::NameFieldHasSelection() const {
    if (kind != QXWS_STRUCTURE_OBJECT || nameEdit == nullptr) return false;
    DWORD start = 0, end = 0;
    SendMessageA(nameEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return start != end;
}

// The shown class counts as the owner's own only when class word and group word both agree; one
// differing word is enough for true. With owner class 5 in group 3, class 5 of group 3 gives false
// and class 8 of group 3 gives true.
bool CQXWS_StructureView::ShowsStoredObjectStructure() const {
    return kind == QXWS_STRUCTURE_OBJECT && !(QXVM_ClassWord(structClassId) == QXVM_ClassWord(ownerClassId) &&
                                              QXVM_GroupWord(structClassId) == QXVM_GroupWord(ownerClassId));
}

// Each aliased command is reported under both ids with one state, because ExecEditCommand accepts
// either id. An id added here belongs in DisableEditCommands too, or it would stay enabled when
// the group is switched off.
void CQXWS_StructureView::GetEditCommandStates(CommandStateList* list) {
    const LONG paste = ClipboardHasMembers() ? kEnabled : kDisabled;
    const LONG selected = HasEditSelection() || NameFieldHasSelection() ? kEnabled : kDisabled;
    const std::pair<UINT, LONG> states[] = {
        {QXWS_CMD_INSERT_ROW, kEnabled}, {kPrint, kEnabled},        {QXWS_CMD_PASTE, paste},  {kPasteAlias, paste},
        {QXWS_CMD_CUT, selected},        {kCutAlias, selected},     {QXWS_CMD_COPY, selected}, {kCopyAlias, selected},
        {QXWS_CMD_DELETE, selected},     {kDeleteAlias, selected},
        {kDeleteStructure, ShowsStoredObjectStructure() ? kEnabled : kDisabled},
    };
    for (const auto& [id, state] : states) list->Append(LONG(id), state);
}

void CQXWS_StructureView::DisableEditCommands(CommandStateList* list) {
    for (UINT id : {QXWS_CMD_INSERT_ROW, QXWS_CMD_PASTE, kPasteAlias, QXWS_CMD_CUT, kCutAlias, QXWS_CMD_COPY, kCopyAlias,
                    QXWS_CMD_DELETE, kDeleteAlias, kPrint, kDeleteStructure})
        list->Append(LONG(id), kDisabled);
}

void CQXWS_StructureView::GetViewCommandStates(CommandStateList* list) {
    list->Append(QXWS_CMD_DELETE_ROW, kEnabled);
    // Save gets a state only in a global structure; in an object nothing is appended for it.
    // Dragged rows are tracked apart from modified, so both flags have to be looked at.
    if (kind == QXWS_STRUCTURE_GLOBAL) list->Append(kSave, modified || rowsDragged ? kEnabled : kDisabled);
}

void CQXWS_StructureView::DisableViewCommands(CommandStateList* list) {
    list->Append(QXWS_CMD_DELETE_ROW, kDisabled);
    if (kind == QXWS_STRUCTURE_GLOBAL) list->Append(kSave, kDisabled);
}

// The view's own commands return TRUE even when they found nothing to act on; only an id unknown
// here takes its result from the base class. The toolbars are refreshed on every path, since a
// command may have changed the selection or the clipboard.
BOOL CQXWS_StructureView::ExecEditCommand(UINT commandId) {
    BOOL done = TRUE;
    switch (commandId) {
    case QXWS_CMD_INSERT_ROW: InsertRowCommand(); break;
    case QXWS_CMD_CUT:
    case kCutAlias: CutOrCopy(true); break;
    case QXWS_CMD_COPY:
    case kCopyAlias: CutOrCopy(false); break;
    case QXWS_CMD_DELETE:
    case kDeleteAlias: DeleteCommand(); break;
    case QXWS_CMD_PASTE:
    case kPasteAlias: PasteCommand(); break;
    case kDeleteStructure:
        DeleteStructure(true);
        // Makes the next Paste bring back the whole structure through PasteStructure instead of
        // pasting rows or text.
        lastAction = kDeletedStructure;
        BroadcastModified();
        break;
    default: done = CQXWS_View::ExecEditCommand(commandId);
    }
    QXSYS_UpdateToolbars(context, window);
    return done;
}

BOOL CQXWS_StructureView::ExecViewCommand(UINT commandId) {
    if (commandId == QXWS_CMD_DELETE_ROW) {
        DeleteRowCommand();
        return TRUE;
    }
    if (commandId == kSave && kind == QXWS_STRUCTURE_GLOBAL) return FALSE;  // the structure painter saves
    if (commandId == kSave) {
        replaceDeclined = 0;
        // AcceptAndValidate runs first so that text still in the cell editor is part of what is
        // declared; if it fails, nothing is declared and the changes stay marked.
        if ((modified || rowsDragged) && SUCCEEDED(AcceptAndValidate(TRUE))) DeclareObjectStructure(1);
        return TRUE;
    }
    return CQXWS_View::ExecViewCommand(commandId);
}

void CQXWS_StructureView::MarkModified() {
    modified = 1;
    BroadcastModified();
}

// Insert Row moves the new-member row rather than adding a further one: a row is inserted at the
// target and the old new-member row is deleted, so the row count stays the same. The target is the
// selected row the grid reports, or the current row when none is selected. No row, or the
// new-member row itself, leaves the grid as it is.
void CQXWS_StructureView::InsertRowCommand() {
    MarkModified();
    LONG target = LONG(SendMessageA(gridWindow, QXRSE_GRID_NEXT_SELECTED, 0, 0));
    if (target == 0) {
        LONG column = 0;
        QXRSE_GetCurrentCell(gridWindow, &target, &column);
    }
    if (target <= 0 || target == lastRow) return;
    RedrawGrid(FALSE);
    ClearRowSelection();
    bool inserted = false;
    // Inserting just below the new-member row and then deleting the old one would put it back
    // where it was, so that target is skipped.
    if (target != lastRow + 1 && SendMessageA(gridWindow, QXRSE_GRID_INSERT_ROW, 0, target) != 0) {
        inserted = true;
        const LONG rows = RowCount();
        // The marker is cleared from every row, the inserted one included, because
        // KeepNewMemberRow finds the new-member row by searching for it and two marked rows would
        // make that ambiguous.
        for (LONG row = 1; row <= rows; ++row) SetMarker(row, false);
        const bool after = target > lastRow;
        // The insertion shifts rows from the target down. With lastRow 5 and target 2 the old row
        // slides to 6, 6 is deleted and lastRow becomes 2. With lastRow 2 and target 5 the old row
        // stays at 2, and deleting it pulls the inserted row up to 4.
        SendMessageA(gridWindow, QXRSE_GRID_DELETE_ROW, 0, after ? lastRow : lastRow + 1);
        lastRow = after ? target - 1 : target;
        SetMarker(lastRow, true);
    }
    QXRSE_SetCurrentCell(gridWindow, lastRow, QXWS_STRUCTURE_NAME_COLUMN);
    RedrawGrid(TRUE);
    // Only a row that was inserted is a step to undo.
    if (!inserted) return;
    // Built after the move, so lastRow is already the final position of the inserted row.
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    if (SUCCEEDED(CQXWS_RowInsertUndo::Create(serviceContainer.Get(), gridWindow, lastRow, QXWS_IDS_DATA_INSERT_ROW, &unit, this,
                                              context)))
        QXWS_AddStructureUndo(serviceContainer.Get(), unit.Get());
}

// The selected rows go onto the clipboard as member lines; false when none could be put there.
bool CQXWS_StructureView::CopyRowsToClipboard() {
    // The rows must still be selected when this is called, so callers delete or deselect only
    // afterwards. The clipboard is emptied before the rows are gathered; its former content is
    // gone even when false is returned.
    if (!OpenClipboard(clipboardOwner != nullptr ? clipboardOwner : window)) return false;
    EmptyClipboard();
    HGLOBAL block = CopySelectedRows();
    // Once this succeeds the block belongs to the system and must not be freed here.
    if (block != nullptr) SetClipboardData(QXWS_StructureClipFormat, block);
    CloseClipboard();
    return block != nullptr;
}

// The in-place edit's text is cut or cleared as one "Data Item Change".
void CQXWS_StructureView::ChangeCellText(UINT editMessage) {
    LONG row = 0, column = 0;
    QXRSE_GetCurrentCell(gridWindow, &row, &column);
    HWND edit = reinterpret_cast<HWND>(SendMessageA(gridWindow, QXRSE_GRID_EDIT_WINDOW, 0, 0));
    if (row <= 0 || edit == nullptr) return;
    itemEdit.Row = row;
    itemEdit.Column = WORD(column);
    itemEdit.ValueType = WORD(QXRSE_GetColumnType(gridWindow, column));
    // The old value has to be read before the message is sent, as the undo step restores it.
    ReadCellText(&itemEdit.OldValue, row, column);
    SendMessageA(edit, editMessage, 0, 0);
    // The step redoes what the cell holds after the cut or clear.
    SendMessageA(gridWindow, QXRSE_GRID_ACCEPT_TEXT, 0, 0);
    ReadCellText(&itemEdit.NewValue, row, column);
    // An edit that left the cell's value as it was adds no undo step.
    if (SameCellValue(itemEdit.NewValue, itemEdit.OldValue)) return;
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    if (SUCCEEDED(CQXWS_ItemChangeUndo::Create(serviceContainer.Get(), gridWindow, itemEdit, QXWS_IDS_DATA_ITEM_CHANGE, &unit, this,
                                               context)))
        QXWS_AddStructureUndo(serviceContainer.Get(), unit.Get());
}

// Without a new-member row left, one is appended.
void CQXWS_StructureView::KeepNewMemberRow() {
    // Deleting rows shifts the others or takes the marked row away, so lastRow cannot be trusted
    // here and the marker is searched for instead. Row 0 in the insert message means append.
    const LONG found = FindRowWithText(QXWS_STRUCTURE_MARKER_COLUMN, QXWS_STRUCTURE_MARKER);
    if (found > 0) {
        lastRow = found;
        return;
    }
    lastRow = LONG(SendMessageA(gridWindow, QXRSE_GRID_INSERT_ROW, 0, 0));
    SetMarker(lastRow, true);
}

void CQXWS_StructureView::CutOrCopy(bool cut) {
    if (NameFieldHasSelection()) {
        SendMessageA(nameEdit, cut ? WM_CUT : WM_COPY, 0, 0);
        lastAction = cut ? kNameCut : kNameCopy;
        // Copying changes nothing, so it returns before the structure is marked modified; a cut
        // goes on to apply the shortened name.
        if (!cut) return;
        MarkModified();
        ApplyNameField();
        return;
    }
    if (SendMessageA(gridWindow, QXRSE_GRID_NEXT_SELECTED, 0, 0) != 0) {
        RedrawGrid(FALSE);
        // When the rows could not be put on the clipboard, a cut stops before deleting them, as
        // they would otherwise be lost. Redrawing is switched back on before leaving.
        if (!CopyRowsToClipboard()) {
            RedrawGrid(TRUE);
            return;
        }
        if (cut) {
            modified = 1;
            // Kept before the deletion, because KeepNewMemberRow may give lastRow another value.
            savedRow = lastRow;
            DeleteSelectedRows();
            KeepNewMemberRow();
        } else {
            ClearRowSelection();
        }
        QXRSE_SetCurrentCell(gridWindow, lastRow, QXWS_STRUCTURE_NAME_COLUMN);
        lastAction = cut ? kCutRows : kCopyRows;
        RedrawGrid(TRUE);
    } else if (HWND edit = reinterpret_cast<HWND>(SendMessageA(gridWindow, QXRSE_GRID_EDIT_WINDOW, 0, 0))) {
        // ChangeCellText performs the cut itself so that it can record the undo step; a copy needs
        // none and goes straight to the editor.
        if (cut) {
            ChangeCellText(WM_CUT);
            modified = 1;
        } else {
            SendMessageA(edit, WM_COPY, 0, 0);
        }
        lastAction = cut ? kCutText : kCopyText;
    }
    BroadcastModified();
}

void CQXWS_StructureView::DeleteCommand() {
    if (NameFieldHasSelection()) {
        SendMessageA(nameEdit, WM_CLEAR, 0, 0);
        MarkModified();
        ApplyNameField();
        // Recorded as a name cut, so the next Paste goes to the name field even if the focus has
        // moved elsewhere.
        lastAction = kNameCut;
        return;
    }
    if (SendMessageA(gridWindow, QXRSE_GRID_NEXT_SELECTED, 0, 0) != 0) {
        RedrawGrid(FALSE);
        // Deleted rows go to the clipboard just as cut ones do, and stay in the grid if that
        // fails.
        if (!CopyRowsToClipboard()) {
            RedrawGrid(TRUE);
            return;
        }
        savedRow = lastRow;
        // The new-member row may be among the selected rows and then goes with them, so a fresh
        // one is appended and marked; lastRow must name a marked row.
        if (SendMessageA(gridWindow, QXRSE_GRID_IS_SELECTED, 0, lastRow) != 0) {
            DeleteSelectedRows();
            lastRow = LONG(SendMessageA(gridWindow, QXRSE_GRID_INSERT_ROW, 0, 0));
            SetMarker(lastRow, true);
        } else {
            lastRow -= DeleteSelectedRows();
        }
        QXRSE_SetCurrentCell(gridWindow, lastRow, QXWS_STRUCTURE_NAME_COLUMN);
        itemAccepted = 1;
        // PasteIsOfRows has no case for this value, so a Paste after Delete is decided by what the
        // clipboard holds.
        lastAction = kDeleteRows;
        RedrawGrid(TRUE);
    } else {
        ChangeCellText(WM_CLEAR);
        lastAction = kDeleteText;
    }
    MarkModified();
}

// What Paste pastes: rows after a rows command, text after a text command, else what the
// clipboard holds (several lines are rows).
bool CQXWS_StructureView::PasteIsOfRows() {
    switch (lastAction) {
    case kCutRows: case kCopyRows: case kPasteRows: return true;
    case kCutText: case kCopyText: case kPasteText: return false;
    default: break;
    }
    if (!OpenClipboard(clipboardOwner != nullptr ? clipboardOwner : window)) return false;
    // The view's own format is preferred to plain text. The handle stays the clipboard's property:
    // it is locked and unlocked but not freed, and not used after CloseClipboard.
    HANDLE data = GetClipboardData(QXWS_StructureClipFormat);
    if (data == nullptr) data = GetClipboardData(CF_TEXT);
    bool lines = false;
    if (const SIZE_T size = data != nullptr ? GlobalSize(data) : 0) {
        const char* text = static_cast<const char*>(GlobalLock(data));
        // The search is bounded by the block's size, so it does not rely on a terminating zero.
        // "a\nb" counts as rows and "abc" as cell text; an empty or missing block counts as text.
        lines = text != nullptr && std::memchr(text, '\n', size) != nullptr;
        GlobalUnlock(data);
    }
    CloseClipboard();
    return lines;
}

void CQXWS_StructureView::PasteCommand() {
    MarkModified();
    // Delete Structure leaves the focus in the emptied name field: the paste that follows it is
    // still the whole structure's.
    if (lastAction == kDeletedStructure) {
        PasteStructure();
        BroadcastModified();
        return;
    }
    // With the focus in the name field the paste goes there whatever lastAction says, and
    // lastAction is left alone.
    if (nameEdit != nullptr && GetFocus() == nameEdit) {
        SendMessageA(nameEdit, WM_PASTE, 0, 0);
        return;
    }
    if (lastAction == kNameCut && kind == QXWS_STRUCTURE_OBJECT && nameEdit != nullptr) {
        SendMessageA(nameEdit, WM_PASTE, 0, 0);
        BroadcastModified();
        lastAction = kNamePaste;
        return;
    }
    if (PasteIsOfRows()) {
        // PasteIsOfRows has closed the clipboard again, so it is reopened here and held until
        // PasteRows is done with the handle.
        if (!OpenClipboard(clipboardOwner != nullptr ? clipboardOwner : window)) return;
        if (HANDLE data = GetClipboardData(QXWS_StructureClipFormat)) {
            RedrawGrid(FALSE);
            LONG target = 0, column = 0;
            QXRSE_GetCurrentCell(gridWindow, &target, &column);
            PasteRows(data, target);
            savedRow = target;
            ClearRowSelection();
            QXRSE_SetCurrentCell(gridWindow, lastRow, QXWS_STRUCTURE_NAME_COLUMN);
            lastAction = kPasteRows;
            RedrawGrid(TRUE);
        }
        CloseClipboard();
    } else if (HWND edit = reinterpret_cast<HWND>(SendMessageA(gridWindow, QXRSE_GRID_EDIT_WINDOW, 0, 0))) {
        LONG row = 0, column = 0;
        QXRSE_GetCurrentCell(gridWindow, &row, &column);
        // The cell's place, type and value are noted before the paste replaces them. Unlike
        // ChangeCellText, this neither accepts the text nor creates an undo unit; the pasted text
        // stays in the editor.
        itemEdit.Row = row;
        itemEdit.Column = WORD(column);
        itemEdit.ValueType = WORD(QXRSE_GetColumnType(gridWindow, column));
        ReadCellText(&itemEdit.OldValue, row, column);
        SendMessageA(edit, WM_PASTE, 0, 0);
        lastAction = kPasteText;
    }
    BroadcastModified();
}

void CQXWS_StructureView::DeleteRowCommand() {
    MarkModified();
    if (SendMessageA(gridWindow, QXRSE_GRID_NEXT_SELECTED, 0, 0) == 0) {
        const LONG row = LONG(SendMessageA(gridWindow, QXRSE_GRID_CURRENT_ROW, 0, 0));
        // Selecting the current row makes the Delete below take its row path instead of clearing
        // cell text. The new-member row is left unselected, since it is not a member yet.
        if (row > 0 && row != lastRow) {
            SendMessageA(gridWindow, QXRSE_GRID_SELECT_ROW, 1, row);
            UpdateSelectionRange();
        }
    }
    // Goes through ExecEditCommand rather than DeleteCommand so that the toolbars are refreshed as
    // well.
    ExecEditCommand(QXWS_CMD_DELETE);
    BroadcastModified();
}

LONG CQXWS_StructureView::CloseView() {
    closing = 1;
    replaceDeclined = 0;
    // Pending edits are validated for both kinds, but only an object's structure is declared here.
    // The pane closes whatever the outcome.
    if ((modified || rowsDragged) && SUCCEEDED(AcceptAndValidate(TRUE)) && kind == QXWS_STRUCTURE_OBJECT) DeclareObjectStructure(1);
    if (pane != nullptr) pane->Close();
    return 1;
}

LONG CQXWS_StructureView::ShowContextMenu() {
    HMENU menu = LoadMenuA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_MENU_STRUCTURE_VIEW));
    if (menu == nullptr) return 1;
    // TrackPopupMenu needs a popup, not the loaded menu bar, hence the first submenu. It belongs
    // to the loaded menu and is destroyed with it.
    HMENU popup = GetSubMenu(menu, 0);
    const UINT selected = HasEditSelection() ? MF_ENABLED : MF_GRAYED;
    EnableMenuItem(popup, QXWS_CMD_PASTE, MF_BYCOMMAND | (ClipboardHasMembers() ? MF_ENABLED : MF_GRAYED));
    for (UINT id : {QXWS_CMD_CUT, QXWS_CMD_COPY, QXWS_CMD_DELETE}) EnableMenuItem(popup, id, MF_BYCOMMAND | selected);
    EnableMenuItem(popup, kDeleteStructure, MF_BYCOMMAND | (ShowsStoredObjectStructure() ? MF_ENABLED : MF_GRAYED));
    POINT at{};
    GetCursorPos(&at);
    TrackPopupMenu(popup, TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
    DestroyMenu(menu);
    return 1;
}

// A rename's undo and redo show the name they restore and declare the structure under it at
// the next declaration; the class of the other name goes once that succeeded.
void CQXWS_StructureView::UndoNameEdit(const std::string& oldName, const std::string&) { ShowRestoredName(oldName); }
void CQXWS_StructureView::RedoNameEdit(const std::string&, const std::string& newName) { ShowRestoredName(newName); }

void CQXWS_StructureView::ShowRestoredName(const std::string& restored) {
    SetNameField(restored);
    structName = restored;
    // The class to remove is noted only once, from a structure that was already declared. An undo
    // followed by a redo keeps the first class, because isNew is 1 by the second call. The test
    // must therefore come before isNew is set.
    if (!isNew && QXVM_IsNoneClass(renamedClass_)) renamedClass_ = structClassId;
    isNew = 1;
    MarkModified();
}
