/*
 * Loads the events of a class into a list of rows, lets a dialog show and edit them, and leaves
 * the edited list to the caller. A fixed block of controls shows the rows from the scroll position
 * on, and PU_EventRowAt finds the row behind a control. What is typed goes into the rows at once
 * through TakeEdit, so scrolling and deleting can simply redraw the controls from the list. The
 * list is kept ending in an empty row, and its single cursor is shared: several functions go on
 * from where PU_EventRowAt left it.
 */
#include "painters/window/user_event_rows.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "framework/module/multibyte_strings.h"
#include "platform/qxlib/qxlib.h"
#include "platform/qxsys/bitmap_services.h"
#include "platform/qxvm/window_operations.h"
#include "resources/declaration_strings.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"

namespace {

constexpr int kFirstNameId = kUserEventFirstName;
// The controls of the shown rows have consecutive ids, so adding kUserEventFirstId - kFirstNameId
// leads from a line's name edit to its id edit. The name ids must lie below the ids of the event
// id edits, because TakeEdit and FollowFocus tell the two apart by a single comparison.
constexpr int kLastNameId = kUserEventFirstName + kUserEventRowsShown - 1;
constexpr int kLastIdId = kUserEventFirstId + kUserEventRowsShown - 1;
constexpr int kPageRows = 7;
constexpr int kMarkerSize = 24;
constexpr WORD kNoClassWord = 0xC000;

int ScrollPosition(HWND dialog) { return GetScrollPos(GetDlgItem(dialog, kUserEventScrollBar), SB_CTL); }

int ScrollMaximum(HWND dialog) {
    int low = 0, high = 0;
    GetScrollRange(GetDlgItem(dialog, kUserEventScrollBar), SB_CTL, &low, &high);
    return high;
}

// A control's own visibility: at WM_INITDIALOG the dialog itself is not shown yet.
bool IsShown(HWND control) { return (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0; }
bool IsEnabledItem(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
bool IsVisibleItem(HWND dialog, int id) { return IsShown(GetDlgItem(dialog, id)); }

void EnableIfDifferent(HWND control, bool enable) {
    if ((IsWindowEnabled(control) != FALSE) != enable) EnableWindow(control, enable ? TRUE : FALSE);
}

void ShowAgain(HWND control) {
    if (IsShown(control)) return;
    QXVM_WndOp5730(control, 1);
    UpdateWindow(control);
}

// Posted, not sent, so the control gets the key only after the message in hand is done.
void PostTab(HWND dialog, int id) { PostMessageA(GetDlgItem(dialog, id), WM_KEYDOWN, VK_TAB, 0); }

// One row edit's text, state and focus.
void ShowRowEdit(HWND dialog, int id, const char* text, bool enable, int focusId, BOOL focusAll, BOOL keepFocusedText) {
    HWND edit = GetDlgItem(dialog, id);
    EnableIfDifferent(edit, enable);
    // Setting the text of an edit puts its caret back to the start, so the edit being typed into
    // is left alone when the caller asks for it.
    if (!(keepFocusedText && GetFocus() == edit)) SetWindowTextA(edit, text != nullptr ? text : "");
    ShowAgain(edit);
    if (id == focusId || focusAll) SetFocus(edit);
}

// A rectangle of the control in the dialog's client coordinates.
RECT ItemRect(HWND dialog, int id) {
    RECT area{};
    GetWindowRect(GetDlgItem(dialog, id), &area);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

LONG Middle(const RECT& area) { return area.top + (area.bottom - area.top) / 2; }

std::string LoadText(UINT id) { return QXWS_LoadModuleString(id, 121); }

std::string Formatted(UINT id, const std::string& first, const std::string& second = "") {
    const std::string format = LoadText(id);
    char text[512] = "";
    wsprintfA(text, format.c_str(), first.c_str(), second.c_str());
    return text;
}

std::string ClassName(ClassTableRecord* table, TypeId id) {
    const char* name = QXVM_GetClassName(table, id);
    return name != nullptr ? name : "";
}

bool IsRowEdit(int id) {
    return (id >= kFirstNameId && id <= kLastNameId) || (id >= kUserEventFirstId && id <= kLastIdId);
}

UserEventRow* NewEmptyRow(QXVM_HEAP heap, TypeId classId) {
    return PU_EventNewRow(heap, 0, nullptr, "", nullptr, QXVM_MakeTypeId(QXVM_GroupWord(classId), kNoClassWord),
                          kUserEventNoRoutine);
}

void SetScrollRangeFor(HWND dialog, QXVM_LIST rows, BOOL redraw) {
    // The count includes the empty last row. With three rows more than there are lines the maximum
    // is 3, and at that position the empty row stands on the bottom line.
    const int count = static_cast<int>(QXVM_ListOp5042(rows));
    SetScrollRange(GetDlgItem(dialog, kUserEventScrollBar), SB_CTL, 0,
                   count > kUserEventRowsShown ? count - kUserEventRowsShown : 0, redraw);
}

// What is typed into a row edit goes into its row at once, so that a row scrolled out of view
// keeps it. A name typed into the empty last row makes it a new event: a new empty row follows.
void TakeEdit(UserEventDialogData* data, HWND dialog, int id) {
    const bool name = id <= kLastNameId;
    const int nameId = name ? id : id - (kUserEventFirstId - kFirstNameId);
    UserEventRow* row = PU_EventRowAt(data->Rows, dialog, nameId, kFirstNameId);
    if (row == nullptr || row->Inherited != 0) return;
    char text[256] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    // field refers to the row's own pointer, so the old text is freed and replaced in place. A
    // cleared event id becomes null, but a cleared name stays an empty string, because storing
    // builds a std::string from it without a null test.
    char*& field = name ? row->Name : row->EventId;
    if (field != nullptr) QXVM_HeapFree(data->Heap, field);
    field = name || text[0] != '\0' ? QXVM_HeapStrDup(data->Heap, text, 0) : nullptr;
    // Only a name typed into the last row goes on. After the append that row is no longer the
    // last, so the next keystroke ends here; clearing the name later does not take the added row
    // away.
    if (!name || row != QXVM_ListLast(data->Rows) || text[0] == '\0') return;
    if (UserEventRow* empty = NewEmptyRow(data->Heap, data->ClassId)) QXVM_ListAppend(data->Rows, empty);
    SetScrollRangeFor(dialog, data->Rows, TRUE);
    PU_EventShowRows(data, dialog, 0, {.keepFocusedText = true});
    PU_EventUpdateButtons(data, dialog, 0);
}

bool SameText(const char* first, const char* second) { return QX_StrICmp(first != nullptr ? first : "", second != nullptr ? second : "") == 0; }

bool IsEventId(const char* text) {
    for (UINT index = 0; index < QXVM_EventIdCount(); ++index)
        if (SameText(QXVM_EventIdName(index), text)) return true;
    return false;
}

// The first fault of the rows the user can edit (every row but the empty last one): its message
// and text, or the empty message when they can be stored.
struct RowFault {
    UINT message = 0;
    std::string text;
};

RowFault CheckRows(UserEventDialogData* data) {
    // The list has a single cursor, so comparing rows with one another in nested loops needs the
    // pointers copied out first.
    std::vector<const UserEventRow*> rows;
    for (void* item = QXVM_ListFirst(data->Rows); item != nullptr; item = QXVM_ListNext(data->Rows))
        rows.push_back(static_cast<const UserEventRow*>(item));
    if (!rows.empty()) rows.pop_back();
    for (size_t at = 0; at < rows.size(); ++at) {
        const UserEventRow* row = rows[at];
        // An inherited row is not checked itself, but it stays among the rows compared below, so
        // an own event named like an inherited one is a duplicate.
        if (row->Inherited != 0) continue;
        if (!QXLIB_CheckName(data->Context, row->Name, 0)) return {QXWS_IDS_NOT_VALID_EVENT_NAME, row->Name};
        for (size_t other = 0; other < rows.size(); ++other)
            if (other != at && SameText(rows[other]->Name, row->Name)) return {QXWS_IDS_DUPLICATE_EVENT, row->Name};
        // An id as the class has it stays, known or not.
        if (row->EventId != nullptr && row->EventId[0] != '\0' && !IsEventId(row->EventId) &&
            !SameText(row->EventId, QXWS_StoredEventId(data->Context->ClassTable, data->ClassId, row->RoutineNumber).c_str()))
            return {QXWS_IDS_NOT_AN_EVENT_ID, row->EventId};
    }
    return {};
}

// OK ends the dialog with 1 when the rows can be stored; otherwise a message says why and the
// dialog stays, the rows as they were typed.
void Confirm(UserEventDialogData* data, HWND dialog) {
    const RowFault fault = CheckRows(data);
    if (fault.message == 0) {
        EndDialog(dialog, 1);
        return;
    }
    char caption[128] = "";
    GetWindowTextA(dialog, caption, sizeof caption);
    MessageBoxA(dialog, Formatted(fault.message, fault.text).c_str(), caption, MB_OK | MB_ICONSTOP);
}

constexpr char kEditProcProperty[] = "QXWS_UserEventEditProc";

// Tab and Shift+Tab in a row edit: the target and scroll code of PU_EventNextField or
// PU_EventPrevField; a scroll comes first, then the target takes the focus.
void RouteTab(HWND edit, bool backward) {
    HWND dialog = GetParent(edit);
    auto* data = reinterpret_cast<UserEventDialogData*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (data == nullptr) return;
    const int id = GetDlgCtrlID(edit);
    // -1 stands for no scroll because SB_LINEUP is 0; a target of 0 stands for no change of focus.
    int target = 0, scrollCode = -1;
    if (backward) PU_EventPrevField(edit, id, &target, &scrollCode);
    else PU_EventNextField(data, edit, id, &target, &scrollCode, data->Rows);
    if (scrollCode >= 0)
        PU_EventScroll(data, dialog, scrollCode, 0, GetDlgItem(dialog, kUserEventScrollBar), &data->CurrentId, 0, 0);
    if (target != 0) SetFocus(GetDlgItem(dialog, target));
}

// The row edits take Tab themselves, so that it moves along the rows rather than the tab order.
LRESULT CALLBACK RowEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetPropA(edit, kEditProcProperty));
    // Without DLGC_WANTTAB the dialog manager would keep Tab for its own tab order, and the key
    // press would not arrive here.
    if (message == WM_GETDLGCODE) return CallWindowProcA(previous, edit, message, wParam, lParam) | DLGC_WANTTAB;
    if (message == WM_KEYDOWN && wParam == VK_TAB) {
        RouteTab(edit, GetKeyState(VK_SHIFT) < 0);
        return 0;
    }
    // The character message made from the same key press is dropped, so that the edit does not
    // handle the Tab a second time.
    if (message == WM_CHAR && wParam == '\t') return 0;
    // This is the last message a window gets: the property has to go before the window does, and
    // previous, read on entry, still serves for the final call.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        RemovePropA(edit, kEditProcProperty);
    }
    return CallWindowProcA(previous, edit, message, wParam, lParam);
}

void RouteRowTabs(HWND dialog) {
    for (int shown = 0; shown < kUserEventRowsShown; ++shown)
        for (int first : {kFirstNameId, kUserEventFirstId}) {
            HWND edit = GetDlgItem(dialog, first + shown);
            if (edit == nullptr) continue;
            // The property is set first, since from the moment the procedure is replaced
            // RowEditProc relies on finding it.
            SetPropA(edit, kEditProcProperty, reinterpret_cast<HANDLE>(GetWindowLongPtrA(edit, GWLP_WNDPROC)));
            SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RowEditProc));
        }
}

// The current row moves to the row of the edit that took the focus.
void FollowFocus(UserEventDialogData* data, HWND dialog, int id) {
    int nameId = id >= kUserEventFirstId ? id - (kUserEventFirstId - kFirstNameId) : id;
    // Moving between the two edits of one row changes nothing. Otherwise the marker comes first,
    // as PU_EventDrawMarker writes the new id to CurrentId and the buttons are then set from it.
    if (nameId == data->CurrentId) return;
    PU_EventDrawMarker(data->SystemContext, dialog, data->CurrentId, nameId, 0, &data->CurrentId);
    PU_EventUpdateButtons(data, dialog, 0);
}

}  // namespace

// Reads the event id from the class, not from the row, which may already hold typed text. The
// result is empty when the routine has no id or no entry has its number.
std::string QXWS_StoredEventId(ClassTableRecord* table, TypeId classId, WORD routine) {
    DWORD count = 0;
    EventTableEntry* entries = QXVM_ClassOp2161(table, classId, &count);
    std::string text;
    for (DWORD at = 2; at < count; ++at)
        if (entries[at].RoutineNumber == routine && entries[at].EventIdText != nullptr) text = entries[at].EventIdText;
    if (entries != nullptr) QXVM_ContextFree(table, entries);
    return text;
}

// Own and inherited events both become rows, in the order of the event table, followed by the
// empty row. Other functions recognise that row by comparing with QXVM_ListLast, not by its
// content, so nothing but a fresh empty row may be appended after it.
QXVM_LIST PU_EventLoadRows(ContextRecord* context, TypeId classId) {
    if (context == nullptr) return nullptr;
    QXVM_LIST rows = QXVM_ListCreate(context->Heap, 0);
    if (rows == nullptr) return nullptr;
    ClassTableRecord* table = context->ClassTable;
    DWORD count = 0;
    EventTableEntry* entries = QXVM_ClassOp2161(table, classId, &count);
    for (DWORD at = 2; at < count; ++at) {
        const EventTableEntry& entry = entries[at];
        DWORD argumentCount = 0, access = 0;
        const char* returnType = nullptr;
        ArgumentRecord* arguments = QXVM_GetRoutineArguments(table, entry.DeclaringClass, entry.RoutineNumber,
                                                             &argumentCount, &returnType, &access);
        const DWORD inherited = QXVM_SameTypeId(entry.DeclaringClass, classId) ? 0 : 1;
        UserEventRow* row = PU_EventNewRow(context->Heap, inherited, entry.EventIdText, entry.Name, returnType,
                                           entry.DeclaringClass, entry.RoutineNumber);
        if (row == nullptr) {
            if (arguments != nullptr) QXVM_ContextFree(table, arguments);
            continue;
        }
        QXVM_ListAppend(rows, row);
        if (arguments != nullptr) row->Arguments = QXWS_BuildArgumentBlock(context, arguments, argumentCount);
    }
    if (entries != nullptr) QXVM_ContextFree(table, entries);
    if (UserEventRow* empty = PU_EventNewRow(context->Heap, 0, nullptr, "", nullptr,
                                             QXVM_MakeTypeId(QXVM_GroupWord(classId), kNoClassWord), kUserEventNoRoutine))
        QXVM_ListAppend(rows, empty);
    return rows;
}

UserEventRow* PU_EventNewRow(QXVM_HEAP heap, DWORD inherited, const char* eventId, const char* name, const char* returnType,
                             TypeId classId, WORD routineNumber) {
    auto* row = static_cast<UserEventRow*>(QXVM_HeapAlloc(heap, sizeof(UserEventRow), 0));
    if (row == nullptr) return nullptr;
    std::memset(row, 0, sizeof *row);
    row->Inherited = inherited;
    row->EventId = QXVM_HeapStrDup(heap, eventId, 0);
    row->ReturnType = QXVM_HeapStrDup(heap, returnType, 0);
    // Both names start alike; editing replaces Name alone, so a later difference from LoadedName
    // means a rename.
    row->LoadedName = QXVM_HeapStrDup(heap, name != nullptr ? name : "", 0);
    row->Name = QXVM_HeapStrDup(heap, name != nullptr ? name : "", 0);
    row->ClassId = classId;
    row->RoutineNumber = routineNumber;
    return row;
}

// Frees the row and the texts it owns, which must come from the same heap. The list is not
// touched, so the caller unlinks the row first or drops the whole list afterwards.
void PU_EventFreeRow(QXVM_HEAP heap, UserEventRow* row) {
    if (row == nullptr) return;
    for (void* owned : {static_cast<void*>(row->EventId), static_cast<void*>(row->ReturnType),
                        static_cast<void*>(row->Arguments), static_cast<void*>(row->LoadedName), static_cast<void*>(row->Name)})
        if (owned != nullptr) QXVM_HeapFree(heap, owned);
    QXVM_HeapFree(heap, row);
}

// Adds the line of the control to the scroll position: at position 3 the control firstControlId +
// 2 means index 5, the sixth row. The result is null when the list ends before it. The walk leaves
// the list's cursor on the row it returns, and PU_EventDeleteRow, PU_EventSkipInherited and
// PU_EventNextField go on from that cursor.
UserEventRow* PU_EventRowAt(QXVM_LIST rows, HWND dialog, int controlId, int firstControlId) {
    if (rows == nullptr) return nullptr;
    const int index = ScrollPosition(dialog) + (controlId - firstControlId);
    void* row = QXVM_ListFirst(rows);
    for (int at = 0; at < index && row != nullptr; ++at) row = QXVM_ListNext(rows);
    return static_cast<UserEventRow*>(row);
}

void PU_EventShowRows(UserEventDialogData* data, HWND dialog, int focusId, BOOL focusAll, BOOL keepFocusedText) {
    // While Busy is set the dialog procedure ignores EN_CHANGE and EN_SETFOCUS of the row edits.
    // Without it, filling the edits would be taken for typing and written back into the rows, and
    // a focus set here would move the marker in the middle of the drawing.
    data->Busy = 1;
    const int position = ScrollPosition(dialog);
    int shown = 0;
    int index = 0;
    for (void* item = QXVM_ListFirst(data->Rows); item != nullptr && shown < kUserEventRowsShown;
         item = QXVM_ListNext(data->Rows), ++index) {
        // At position 2 the rows 0 and 1 are passed over and row 2 lands on the first line.
        if (index < position) continue;
        const auto* row = static_cast<const UserEventRow*>(item);
        ShowRowEdit(dialog, kFirstNameId + shown, row->Name, row->Inherited == 0, focusId, focusAll, keepFocusedText);
        ShowRowEdit(dialog, kUserEventFirstId + shown, row->EventId, row->Inherited == 0, focusId, focusAll, keepFocusedText);
        ShowAgain(GetDlgItem(dialog, kUserEventFirstArgs + shown));
        ++shown;
    }
    ShowWindow(GetDlgItem(dialog, kUserEventScrollBar),
               QXVM_ListOp5042(data->Rows) > static_cast<DWORD>(kUserEventRowsShown) ? SW_SHOW : SW_HIDE);
    for (int hidden = shown; hidden < kUserEventRowsShown; ++hidden)
        for (int first : {kFirstNameId, kUserEventFirstId, kUserEventFirstArgs}) ShowWindow(GetDlgItem(dialog, first + hidden), SW_HIDE);
    data->Busy = 0;
}

// Without a current row (the position names none) the buttons are as on the empty last row.
void PU_EventUpdateButtons(UserEventDialogData* data, HWND dialog, LPARAM) {
    const void* last = QXVM_ListLast(data->Rows);
    const UserEventRow* current = PU_EventRowAt(data->Rows, dialog, data->CurrentId, kFirstNameId);
    const bool onRow = current != nullptr && current != last;
    // A choice in the id list is written to the current row's id edit, so the list is off on an
    // inherited row, which cannot be edited, and on the empty last one.
    EnableIfDifferent(GetDlgItem(dialog, kUserEventIdList), onRow && current->Inherited == 0);
    EnableIfDifferent(GetDlgItem(dialog, kUserEventDelete), onRow);
}

// Moves CurrentId down from its present line to the next row that is not inherited: with two
// inherited rows in the way it ends two lines lower. CurrentId and the list cursor step together,
// starting from where PU_EventRowAt left the cursor. If the seventh step still ends on an
// inherited row, CurrentId returns to the first line.
void PU_EventSkipInherited(UserEventDialogData* data, HWND dialog) {
    const UserEventRow* row = PU_EventRowAt(data->Rows, dialog, data->CurrentId, kFirstNameId);
    int advances = 0;
    while (row != nullptr && row->Inherited != 0 && advances < kPageRows) {
        ++data->CurrentId;
        ++advances;
        row = static_cast<const UserEventRow*>(QXVM_ListNext(data->Rows));
    }
    if (advances == kPageRows && row != nullptr && row->Inherited != 0) data->CurrentId = kFirstNameId;
}

void PU_EventDrawMarker(ContextRecord* context, HWND dialog, int oldId, int newId, LPARAM, LONG* currentId) {
    const RECT frame = ItemRect(dialog, kUserEventFrame);
    const RECT name = ItemRect(dialog, newId);
    if (oldId != 0 && oldId != newId) {
        const RECT old = ItemRect(dialog, oldId);
        // With frame.left 10, name.left 50 and an old edit from 100 to 120, Middle is 110 and the
        // cleared strip runs from 12 to 49 across and from 98 to 122 down. A marker on that line
        // starts at 18, 98, inside the strip.
        const RECT cleared{frame.left + 2, Middle(old) - kMarkerSize / 2, name.left - 1, Middle(old) + kMarkerSize / 2};
        if (HDC dc = GetDC(dialog)) {
            FillRect(dc, &cleared, GetSysColorBrush(COLOR_BTNFACE));
            ReleaseDC(dialog, dc);
        }
    }
    if (HBITMAP marker = LoadBitmapA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_BITMAP_USER_EVENT_MARKER))) {
        QXSYS_MapBitmapColors(context, marker, COLOR_HIGHLIGHT, COLOR_BTNFACE);
        QXSYS_DrawBitmap(context, dialog, (frame.left + name.left) / 2 - kMarkerSize / 2, Middle(name) - kMarkerSize / 2, 0, 0,
                         0, marker, 0);
        DeleteObject(marker);
    }
    if (currentId != nullptr) *currentId = newId;
}

void PU_EventScroll(UserEventDialogData* data, HWND dialog, int code, int thumb, HWND scrollBar, LONG* currentId, LPARAM,
                    int focusId) {
    const int position = GetScrollPos(scrollBar, SB_CTL);
    int low = 0, maximum = 0;
    GetScrollRange(scrollBar, SB_CTL, &low, &maximum);
    // -1 means no movement and remains when the bar is already where the code leads. Pages are
    // seven rows, cut at the ends: from 5 a page up goes to 0, from 9 to 2, and with a maximum of
    // 10 a page down from 5 goes to 10.
    int next = -1;
    switch (code) {
    case SB_LINEUP: if (position > 0) next = position - 1; break;
    case SB_LINEDOWN: if (position < maximum) next = position + 1; break;
    case SB_PAGEUP: if (position > 0) next = position > kPageRows ? position - kPageRows : 0; break;
    case SB_PAGEDOWN: if (position < maximum) next = position + kPageRows < maximum ? position + kPageRows : maximum; break;
    case SB_THUMBPOSITION: if ((thumb & 0xFFFF) != position) next = thumb & 0xFFFF; break;
    case SB_TOP: if (position > 0) next = 0; break;
    case SB_BOTTOM: if (position < maximum) next = maximum; break;
    }
    if (next < 0) return;
    // The position is set before the rows are shown, since PU_EventShowRows and PU_EventRowAt read
    // it from the scroll bar.
    SetScrollPos(scrollBar, SB_CTL, next, TRUE);
    PU_EventShowRows(data, dialog, focusId, {});
    const LONG remembered = *currentId;
    data->CurrentId = kFirstNameId;
    PU_EventSkipInherited(data, dialog);
    const LONG reached = data->CurrentId;
    data->CurrentId = remembered;
    if (remembered < reached) PU_EventDrawMarker(data->SystemContext, dialog, remembered, reached, 0, currentId);
    data->CurrentId = *currentId;
    PU_EventUpdateButtons(data, dialog, 0);
}

// The empty last row stays: there is always a row to type a new event into.
void PU_EventDeleteRow(UserEventDialogData* data, HWND dialog, QXVM_LIST rows, LONG* currentId) {
    // The last row is asked for before the walk: QXVM_ListRemove is given no row and takes the one
    // at the cursor, so nothing may move the cursor between PU_EventRowAt and the removal.
    const void* last = QXVM_ListLast(rows);
    UserEventRow* row = PU_EventRowAt(rows, dialog, *currentId, kFirstNameId);
    if (row == nullptr || row == last) return;
    QXVM_ListRemove(rows);
    PU_EventFreeRow(data->Heap, row);
    HWND scrollBar = GetDlgItem(dialog, kUserEventScrollBar);
    const int maximum = ScrollMaximum(dialog);
    if (maximum != 0) SetScrollRange(scrollBar, SB_CTL, 0, maximum - 1, TRUE);
    PU_EventShowRows(data, dialog, 0, {});
    PU_EventUpdateButtons(data, dialog, 0);
    const int idId = *currentId + (kUserEventFirstId - kFirstNameId);
    // The next row has moved up to the same line, so the focus goes to its name edit. An inherited
    // row has both edits disabled, and the focus then goes to Cancel.
    if (IsEnabledItem(dialog, *currentId)) {
        SetFocus(GetDlgItem(dialog, *currentId));
    } else if (IsEnabledItem(dialog, idId)) {
        SetFocus(GetDlgItem(dialog, idId));
    } else {
        PostTab(dialog, kUserEventTabSink);
        SetFocus(GetDlgItem(dialog, IDCANCEL));
    }
}

void PU_EventPrevField(HWND control, int controlId, int* target, int* scrollCode) {
    HWND dialog = GetParent(control);
    const bool scrolled = ScrollPosition(dialog) > 0;
    auto leaveRows = [&] {
        PostTab(dialog, kUserEventTabSink);
        *target = IDCANCEL;
    };
    if (controlId == kFirstNameId) {
        if (scrolled) {
            *target = kLastIdId;
            *scrollCode = SB_LINEUP;
        } else {
            leaveRows();
        }
    } else if (controlId > kFirstNameId && controlId <= kLastNameId) {
        // Backwards from a name lies the id edit of the line above, so the third name leads to the
        // second id. If that row is inherited the edit is disabled, and Delete or else Cancel is
        // next.
        const int previousId = controlId - 1 + (kUserEventFirstId - kFirstNameId);
        *target = IsEnabledItem(dialog, previousId) ? previousId : IsEnabledItem(dialog, kUserEventDelete) ? kUserEventDelete : IDCANCEL;
    } else if (controlId == kUserEventFirstId) {
        if (IsEnabledItem(dialog, kFirstNameId)) {
            *target = kFirstNameId;
        } else if (scrolled) {
            *target = kUserEventFirstId;
            *scrollCode = SB_LINEUP;
        } else {
            leaveRows();
        }
    } else if (controlId > kUserEventFirstId && controlId <= kLastIdId) {
        const int nameId = controlId - (kUserEventFirstId - kFirstNameId);
        if (IsEnabledItem(dialog, nameId))
            *target = nameId;
        else if (IsEnabledItem(dialog, controlId - 1))
            *target = controlId - 1;
        else
            leaveRows();
    }
}

void PU_EventNextField(UserEventDialogData* data, HWND control, int controlId, int* target, int* scrollCode, QXVM_LIST rows) {
    HWND dialog = GetParent(control);
    if (controlId >= kFirstNameId && controlId <= kLastNameId) {
        const int idId = controlId + (kUserEventFirstId - kFirstNameId);
        if (IsVisibleItem(dialog, idId)) {
            *target = idId;
        } else if (controlId < kLastNameId && IsVisibleItem(dialog, controlId + 1)) {
            PU_EventUpdateButtons(data, dialog, 0);
            *target = idId;
        } else if (QXVM_ListOp5042(rows) > static_cast<DWORD>(kUserEventRowsShown)) {
            *target = kUserEventScrollBar;
        } else {
            PostTab(dialog, kUserEventScrollBar);
            *target = kUserEventOk;
        }
    } else if (controlId >= kUserEventFirstId && controlId < kLastIdId) {
        // An inherited row on the next line has its name disabled; the target is then that line's
        // id edit, one control id further.
        const int nextName = controlId + 1 - (kUserEventFirstId - kFirstNameId);
        *target = IsEnabledItem(dialog, nextName) ? nextName : controlId + 1;
    } else if (controlId == kLastIdId) {
        *target = kLastIdId;
        *scrollCode = SB_LINEDOWN;
        // Called for the cursor alone: it then stands on the last shown row, and QXVM_ListNext
        // gives the row that the scroll brings onto the bottom line. That row is entered at its
        // name when it has no event id yet, else at its id; at the end of the list the target
        // stays the last id edit.
        PU_EventRowAt(rows, dialog, kLastNameId, kFirstNameId);
        const auto* after = static_cast<const UserEventRow*>(QXVM_ListNext(rows));
        if (after != nullptr && (after->EventId == nullptr || after->EventId[0] == '\0')) *target = kLastNameId;
    }
}

void PU_EventFillIdList(HWND dialog) {
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    HWND list = GetDlgItem(dialog, kUserEventIdList);
    // The line number of an entry must equal its event id index, since the dialog procedure turns
    // the selected line straight back into an id; a sorting list box would break that.
    for (UINT index = 0; index < QXVM_EventIdCount(); ++index)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(QXVM_EventIdName(index)));
    SetCursor(previous);
}

void PU_EventSetTitle(ContextRecord* context, HWND dialog, TypeId classId) {
    ClassTableRecord* table = context->ClassTable;
    std::string name = ClassName(table, classId);
    const bool inherited = QXVM_IsInheritedClass(table, classId) != FALSE;
    const TypeId outer = QXVM_GetOuterClass(table, classId);
    std::string text = name;
    // This branch is for a class without an outer class. Its name counts as untitled when a w or u
    // is followed by a digit, so "w1" is replaced by the untitled text and "w_main" is kept.
    if (QXVM_ClassWord(outer) == kNoClassWord) {
        if (name.size() >= 2 && (name[0] == 'w' || name[0] == 'u') && name[1] >= '0' && name[1] <= '9')
            name = LoadText(QXWS_IDS_USER_OBJECT_UNTITLED);
        text = inherited ? Formatted(QXWS_IDS_USER_EVENTS_INHERITED, name, ClassName(table, QXVM_GetAncestorClass(table, classId)))
                         : name;
    } else if (inherited) {
        text = Formatted(QXWS_IDS_USER_EVENTS_NESTED, ClassName(table, QXVM_GetAncestorClass(table, outer)), name);
    }
    SetWindowTextA(dialog, Formatted(QXWS_IDS_USER_EVENTS_TITLE, text).c_str());
}

INT_PTR CALLBACK PU_EventDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG has stored it, and messages can arrive earlier, hence the tests in
    // the cases below.
    auto* data = reinterpret_cast<UserEventDialogData*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        data = reinterpret_cast<UserEventDialogData*>(lParam);
        if (data == nullptr || data->Context == nullptr) return FALSE;
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        data->Heap = data->Context->Heap;
        data->Rows = PU_EventLoadRows(data->Context, data->ClassId);
        // The order matters: the rows must exist before the range is set from their number, and
        // CurrentId must be settled before the rows are shown, the marker drawn and the buttons
        // set from it.
        SetScrollRangeFor(dialog, data->Rows, FALSE);
        RouteRowTabs(dialog);
        PU_EventSetTitle(data->Context, dialog, data->ClassId);
        PU_EventFillIdList(dialog);
        data->CurrentId = kFirstNameId;
        PU_EventSkipInherited(data, dialog);
        PU_EventShowRows(data, dialog, data->CurrentId, {});
        PU_EventDrawMarker(data->SystemContext, dialog, 0, data->CurrentId, 0, &data->CurrentId);
        PU_EventUpdateButtons(data, dialog, 0);
        return FALSE;  // the focus is set
    }
    case WM_VSCROLL:
        if (data == nullptr) return FALSE;
        PU_EventScroll(data, dialog, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam), &data->CurrentId, 0,
                       0);
        return TRUE;
    case WM_COMMAND: {
        if (data == nullptr) return FALSE;
        const int id = LOWORD(wParam);
        if (IsRowEdit(id) && data->Busy == 0) {
            if (HIWORD(wParam) == EN_SETFOCUS) FollowFocus(data, dialog, id);
            if (HIWORD(wParam) == EN_CHANGE) TakeEdit(data, dialog, id);
            return TRUE;
        }
        switch (id) {
        case kUserEventDelete:
            PU_EventDeleteRow(data, dialog, data->Rows, &data->CurrentId);
            return TRUE;
        case kUserEventIdList:
            if (HIWORD(wParam) == LBN_DBLCLK || HIWORD(wParam) == LBN_SELCHANGE) {
                HWND list = GetDlgItem(dialog, kUserEventIdList);
                const LRESULT chosen = SendMessageA(list, LB_GETCURSEL, 0, 0);
                // LB_GETCURSEL gives a negative value without a selection. Setting the edit's text
                // raises EN_CHANGE, and TakeEdit then stores the id in the row as if it had been
                // typed.
                if (chosen >= 0 && static_cast<UINT>(chosen) < QXVM_EventIdCount())
                    SetDlgItemTextA(dialog, data->CurrentId + (kUserEventFirstId - kFirstNameId),
                                    QXVM_EventIdName(static_cast<UINT>(chosen)));
            }
            return TRUE;
        case kUserEventOk:
            Confirm(data, dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    }
    }
    return FALSE;
}
