// What the painters use of the library reports: the message box that loads its texts from the
// module's string table, and the printing of an object's text report. The reports themselves
// are not built: printing shows that the command is not available yet and prints nothing.
#pragma once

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

// One entry of a print list (a QXVM_LIST of these): the entry name carries its source extension.
struct PW_PrintEntry {
    const char* LibraryPath;
    const char* EntryName;
};

// A message box whose text and caption come from the module's string table when their id is
// not 0, else the texts given; the pressed button.
int PW_MessageBox(HWND owner, UINT textId, const char* text, UINT captionId, const char* caption, UINT style);

// Prints copies times the report of each entry of the list; 0.
LONG PW_Print(ContextRecord* context, HWND owner, QXVM_LIST entries, UINT copies);
// Prints the report of one object, the kind giving its source extension.
LONG PW_DoPrintReport(ContextRecord* context, const char* entryName, const char* libraryPath, UINT kind, UINT copies);
