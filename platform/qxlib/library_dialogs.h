// The library-file manager's dialogs and reports: Save As (name, comment, library), the entry
// dialogs that open, inherit from or pick an entry (answering a request record), and the
// message boxes that report an entry that cannot be loaded or is of another kind. The dialogs
// list the chosen library's entries of the entry type's kind with their comments; they are real
// dialog templates, run modally and answered through the responder like every dialog.
#pragma once

#include "platform/host/painter_records.h"
#include "platform/win32/windows.h"

struct ContextRecord;

// What the Save As dialog answers, by value.
struct SaveAsRecord {
    char Text[255];         // the comment, passed on to the library store
    char EntryName[41];
    char LibraryPath[260];
    DWORD Cancelled;        // 1: the user cancelled
};
static_assert(sizeof(SaveAsRecord) == 560);

// Actions an entry dialog answers in the request's Mode word.
constexpr WORD QXLIB_ACTION_OPEN = 0, QXLIB_ACTION_CANCEL = 1, QXLIB_ACTION_INHERIT = 3, QXLIB_ACTION_NEW = 2;

inline constexpr DWORD QXLIB_OP_DELETE_FORM = 23;

// Dialog templates and their items.
constexpr UINT QXLIB_DIALOG_SAVE_AS = 9100, QXLIB_DIALOG_ENTRY = 9101;
constexpr int QXLIB_ITEM_NAME = 101, QXLIB_ITEM_COMMENT = 102, QXLIB_ITEM_ENTRIES = 103, QXLIB_ITEM_LIBRARY = 104,
              QXLIB_ITEM_INHERIT = 105, QXLIB_ITEM_NEW = 106;

extern "C" {
// A plain save of a named object (plainSave 1 with a proposed name) is answered with the
// proposal at once; otherwise the dialog runs, proposing the name and library given. A name that
// another kind's entry holds (in the chosen library or the search list) is refused with a message
// naming that entry; one that an entry of the same kind holds (but the proposal's own) is replaced
// only when the user answers Yes to "Replace existing …?" (No is the default). Either refusal
// answers Cancelled.
SaveAsRecord QXLIB_SaveAsDialog(ContextRecord* context, UINT entryType, HWND owner, const char* name,
                                const char* library, UINT plainSave);
// The entry dialogs: Open (open or inherit), Select Entry (inherit: OK answers the inherit
// action) and Select Object (pick, proposing a name). The request's Mode holds the action;
// cancelled gives QXLIB_ACTION_CANCEL.
PainterRequest QXLIB_OpenEntryDialog(ContextRecord* context, UINT entryType, HWND owner);
PainterRequest QXLIB_SelectEntryDialog(ContextRecord* context, UINT entryType, HWND owner);
PainterRequest QXLIB_SelectObjectDialog(ContextRecord* context, UINT entryType, HWND owner, const char* name,
                                        DWORD reserved, DWORD flags);

void QXLIB_ReportLoadError(ContextRecord* context, UINT entryType, HWND owner, const char* name, const char* library);
void QXLIB_ReportEntryTypeMismatch(ContextRecord* context, UINT entryType, HWND owner, const char* name);
// Whether the user may change the entry: FALSE for a library that cannot be opened for writing,
// after saying why.
BOOL QXLIB_CheckEntryModifiable(ContextRecord* context, HWND owner, const char* name, const char* library);
// The library manager's operations on the painter's behalf. QXLIB_OP_DELETE_FORM: the dialog
// "Delete Form" lists the forms of a library of the search list (windows with rowsheet
// objects); the one chosen goes, when confirmed, with its rowsheet objects in one transaction.
// TRUE when something was deleted; any other operation does nothing.
BOOL QXLIB_Op60(ContextRecord* context, DWORD operation, HWND owner);
}
