// The rowsheet painter library's printer of a rowsheet entry (".srr"): on the print job it is
// given, a page header ("RowSheet:  NAME", the page number at the right margin, the library,
// the date and time) and then the entry's stored syntax line by line, stopping when the cancel
// window it was given no longer exists.
#pragma once

#include "platform/qxvm/print_job.h"
#include "platform/win32/windows.h"

struct ContextRecord;

extern "C" void QXRSP_PrintEntry(ContextRecord* context, const char* libraryPath, const char* entryName, HWND cancelWindow,
                                 QXVM_PRINTJOB job);
