// The directory report of a library: its entries grouped by object kind, each with the date,
// time and size of its entry and its comment, under a page header of the report's own
// ("Directory Report.") with a page number of its own.
#pragma once

#include <string>

#include "framework/module/exports.h"
#include "platform/host/host.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/windows.h"

// The group in hand (one at a time), cleared at the start of every directory report.
struct DirectoryGroup {
    std::string Title;
    std::string SourceExtension;
    WORD TypeCode;  // 0 for the groups found by extension
    QXVM_PRINTJOB Job;
    const char* LibraryPath;
};

// What PW_PrintLibDirEnum collects into: the names, copied to the context's heap.
struct DirectoryEnumContext {
    QXVM_LIST Names;
    ContextRecord* Context;
};

void PW_PrintDirectory(ContextRecord* context, HWND owner, QXVM_PRINTJOB job, const char* libraryPath);
// One group from the DirectoryGroup: its entries of the class table (no names given, each entry
// the name with the compiled extension) or the names given (with the source extension).
void PW_PrintDirGroup(ContextRecord* context, HWND owner, const char* libraryPath, const char** names, DWORD count,
                      const char* compiledExtension);
void PW_PrintDirPageHeader(QXVM_PRINTJOB job);
// Ascending by their bytes as unsigned characters (the multi-byte comparison when the code page
// has double-byte characters); equal names keep their order.
void PW_SortNames(const char** names, DWORD count);
// Called once for each entry of a library: the project, pipeline and query entries' names go to
// the context's list.
QXWS_EXPORT void WINAPI PW_PrintLibDirEnum(const LibEntryRecord* entry, DirectoryEnumContext* context);
