// The rows of the user event dialog (template 6151): the user events of one class, eight shown
// at a time as a name edit, an id edit and an "Args..." button each, paged with a scroll bar,
// a marker beside the current row and a "Paste Event ID" list of the predefined event ids.
// These operations load the rows of a class, show them from the scroll position, scroll, keep
// the current row on an editable one, answer the targets of Tab and Shift+Tab, delete a row,
// enable the id list and Delete, fill the id list and set the caption. PU_EventDialogProc ties
// them together: what is typed goes into the rows at once (a name typed into the empty last row
// makes a new event and a new empty row), Tab and Shift+Tab move along the rows, and OK checks
// the rows and leaves them in the dialog data for its caller (user_event_editing.h stores them).
//
// Ownership: the rows are made and freed on the context heap, each with its texts and argument
// block; the row list is a run-time list on the same heap whose last row is always the empty
// row. The caller of the dialog frees the rows (PU_EventFreeRow) and the list.
#pragma once

#include <string>

#include "framework/language/argument_block.h"
#include "framework/module/exports.h"
#include "platform/host/context_record.h"
#include "platform/qxvm/list.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/windows.h"

// The controls of template 6151.
inline constexpr int kUserEventFirstName = 4301;  // 4301 + r - 1: the name edit of row r (1 to 8)
inline constexpr int kUserEventFirstId = 4311;
inline constexpr int kUserEventFirstArgs = 4321;
inline constexpr int kUserEventRowsShown = 8;
inline constexpr int kUserEventFrame = 7404;
inline constexpr int kUserEventScrollBar = 7418;
inline constexpr int kUserEventIdList = 7408;
inline constexpr int kUserEventOk = 7409;
inline constexpr int kUserEventDelete = 7395;
inline constexpr int kUserEventHelp = 7403;
inline constexpr int kUserEventTabSink = 7401;  // outside the dialog, disabled: takes a posted Tab
inline constexpr WORD kUserEventNoRoutine = 0xFFFF;

struct UserEventRow {
    DWORD Inherited;      // declared by another class than the one edited: its edits are disabled
    char* EventId;        // null: none
    char* LoadedName;
    char* Name;
    char* ReturnType;     // null: none
    TypeId ClassId;       // the declaring class
    WORD RoutineNumber;   // kUserEventNoRoutine for the empty row
    DWORD Word;
    ArgumentBlock* Arguments;  // null: none
};

struct UserEventDialogData {
    LONG Busy;                     // 1 while PU_EventShowRows runs
    ContextRecord* SystemContext;  // handed to the bitmap services
    QXVM_HEAP Heap;                // the rows' heap
    QXVM_LIST Rows;
    LONG CurrentId;                // the current row's name edit, 4301 to 4308
    // What PU_EventDialogProc reads at WM_INITDIALOG (lParam: this record).
    ContextRecord* Context;
    TypeId ClassId;
};

// The event id the class's event of that routine maps to ("" none).
std::string QXWS_StoredEventId(ClassTableRecord* table, TypeId classId, WORD routine);

QXWS_EXPORT QXVM_LIST PU_EventLoadRows(ContextRecord* context, TypeId classId);
QXWS_EXPORT UserEventRow* PU_EventNewRow(QXVM_HEAP heap, DWORD inherited, const char* eventId, const char* name,
                                         const char* returnType, TypeId classId, WORD routineNumber);
QXWS_EXPORT void PU_EventFreeRow(QXVM_HEAP heap, UserEventRow* row);
// The row shown on the control: the scroll position plus (control - first) rows from the first
// (an offset of 0 or less: the first row); null past the end. The list's cursor stays on it.
QXWS_EXPORT UserEventRow* PU_EventRowAt(QXVM_LIST rows, HWND dialog, int controlId, int firstControlId);
QXWS_EXPORT void PU_EventShowRows(UserEventDialogData* data, HWND dialog, int focusId, BOOL focusAll, BOOL keepFocusedText);
// The two flags by name, for the callers: PU_EventShowRows(data, dialog, id, {.keepFocusedText = true}).
struct PU_ShowRowsFocus {
    bool focusAll = false;
    bool keepFocusedText = false;
};
inline void PU_EventShowRows(UserEventDialogData* data, HWND dialog, int focusId, PU_ShowRowsFocus how) {
    PU_EventShowRows(data, dialog, focusId, how.focusAll, how.keepFocusedText);
}
QXWS_EXPORT void PU_EventUpdateButtons(UserEventDialogData* data, HWND dialog, LPARAM unused);
QXWS_EXPORT void PU_EventSkipInherited(UserEventDialogData* data, HWND dialog);
QXWS_EXPORT void PU_EventDrawMarker(ContextRecord* context, HWND dialog, int oldId, int newId, LPARAM unused,
                                    LONG* currentId);
QXWS_EXPORT void PU_EventScroll(UserEventDialogData* data, HWND dialog, int code, int thumb, HWND scrollBar,
                                LONG* currentId, LPARAM unused, int focusId);
QXWS_EXPORT void PU_EventDeleteRow(UserEventDialogData* data, HWND dialog, QXVM_LIST rows, LONG* currentId);
// Shift+Tab and Tab: the control that takes the focus from the one of that id, and the scroll
// code the move asks for; each out value is written only where the move gives one, and a
// control that is no row edit gets no answer.
QXWS_EXPORT void PU_EventPrevField(HWND control, int controlId, int* target, int* scrollCode);
QXWS_EXPORT void PU_EventNextField(UserEventDialogData* data, HWND control, int controlId, int* target, int* scrollCode,
                                   QXVM_LIST rows);
QXWS_EXPORT void PU_EventFillIdList(HWND dialog);
QXWS_EXPORT void PU_EventSetTitle(ContextRecord* context, HWND dialog, TypeId classId);
// The dialog procedure of template 6151 over the rows of data->ClassId; OK ends it with 1 when
// every editable row has a valid name that no other row has and an event id that is none or
// known (else a message says which and the dialog stays), Cancel with 0.
QXWS_EXPORT INT_PTR CALLBACK PU_EventDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
