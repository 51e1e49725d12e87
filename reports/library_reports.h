// The library reports as the host and the painters call them: the entry points of a print
// run (a library's directory, an object's report, a list of entries) and the message box that
// loads its texts from the module's string table. A run prints through one print job of the
// run-time library, titled "Vellumark Report", shows a cancel-printing window while it runs,
// and closes the job at its end or, after Cancel, discards it.
#pragma once

#include "framework/module/exports.h"
#include "platform/host/host.h"
#include "platform/qxvm/list.h"
#include "platform/win32/windows.h"

// What a report kind appends to an entry name to find the object's source entry.
enum PW_ReportKind : UINT {
    PW_REPORT_WINDOW = 1,
    PW_REPORT_MENU = 2,
    PW_REPORT_USER_OBJECT = 3,
    PW_REPORT_APPLICATION = 4,
    PW_REPORT_FUNCTION = 5,
};

// One item of a print list (a QXVM_LIST of these, owned by the caller with its records): the
// library file the entry lives in, and the entry's name with its source extension ("w_main.srw").
struct ReportEntryRecord {
    const char* LibraryPath;
    const char* EntryName;
};

// A message box whose text and caption come from the module's string table when their id is
// not 0, else the texts given; the pressed button.
int PW_MessageBox(HWND owner, UINT textId, const char* text, UINT captionId, const char* caption, UINT style);

// The directory report of the library: 1 when it was printed to the end, 0 when the job could
// not be opened or the run was cancelled.
QXWS_EXPORT LONG WINAPI PW_PrintLibrary(ContextRecord* context, HWND owner, const char* libraryPath);
// The report of one object, the kind giving its source extension (another kind appends none),
// copies times; the context's frame window owns the run.
QXWS_EXPORT void WINAPI PW_DoPrintReport(ContextRecord* context, const char* entryName, const char* libraryPath, UINT kind,
                                         UINT copies);
// Copies times the report of each entry of the list, each from a page of its own; 0.
QXWS_EXPORT LONG WINAPI PW_Print(ContextRecord* context, HWND owner, QXVM_LIST entries, UINT copies);
// The window procedure of the cancel-printing window ("WPrtQuit").
QXWS_EXPORT LRESULT CALLBACK PW_PrtQuitProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
