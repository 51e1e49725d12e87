// The reports of the objects of a library, by the kind of their entry: the window, user object
// and menu reports print from the entry's loaded class, the others from the entry's source.
// Each prints its pages on the job it is given, from the position it finds.
#pragma once

#include "platform/host/host.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/windows.h"

using PW_ObjectReport = void (*)(ContextRecord* context, HWND owner, QXVM_PRINTJOB job, RuntimeInstance* instance,
                                 WORD group, TypeId classId);
using PW_SourceReport = void (*)(ContextRecord* context, HWND owner, const char* libraryPath, const char* entryName,
                                 QXVM_PRINTJOB job);

void PW_PrintWindow(ContextRecord* context, HWND owner, QXVM_PRINTJOB job, RuntimeInstance* instance, WORD group, TypeId classId);
void PW_PrintUserObject(ContextRecord* context, HWND owner, QXVM_PRINTJOB job, RuntimeInstance* instance, WORD group, TypeId classId);
void PW_PrintMenu(ContextRecord* context, HWND owner, QXVM_PRINTJOB job, RuntimeInstance* instance, WORD group, TypeId classId);

void PW_WriteApplicationReport(ContextRecord* context, HWND owner, const char* libraryPath, const char* entryName, QXVM_PRINTJOB job);
void PW_WriteFunctionReport(ContextRecord* context, HWND owner, const char* libraryPath, const char* entryName, QXVM_PRINTJOB job);
void PW_WriteQueryReport(ContextRecord* context, HWND owner, const char* libraryPath, const char* entryName, QXVM_PRINTJOB job);
void PW_WriteStructureReport(ContextRecord* context, HWND owner, const char* libraryPath, const char* entryName, QXVM_PRINTJOB job);
void PW_WritePipelineReport(ContextRecord* context, HWND owner, const char* libraryPath, const char* entryName, QXVM_PRINTJOB job);
