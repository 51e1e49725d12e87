// The context record: the host's one record of the environment's state that the module is
// constructed with and that every painter keeps (without a reference of its own). Every
// system-services call takes it first. The host owns it and everything it points to, and
// fills it when it starts (HostEnvironment).
#pragma once

#include <memory>

#include "platform/host/application_record.h"
#include "platform/qxcmp/compiler.h"
#include "platform/qxvm/class_table.h"
#include "platform/qxdts/database_catalog.h"
#include "platform/qxvm/heap.h"
#include "platform/qxvm/service_container.h"
#include "platform/qxvm/window_context.h"
#include "platform/win32/windows.h"

struct PainterRequest;
namespace qxhost {
class HostEnvironment;
}

struct ContextRecord {
    IQXWS_ServiceProvider* ServiceProvider;  // the host's parent service provider
    QXVM_HEAP Heap;                          // painter data, clipboard copies, request records
    ApplicationRecord* Application;          // the current application's defaults (the host's own at first)
    HWND FrameWindow;                        // the host's frame window
    HWND MdiClient;                          // the frame's MDI client: painter frames live here
    HWND DialogOwner;                        // null: dialogs are owned by the frame window
    int AverageCharWidth;                    // of the painter font
    int AverageCharHeight;
    DWORD OptionFlags;                       // 0x2/0x4/0x8 hide the grid; 0x20 no stored procedures
    PainterRequest* Request;                 // the request being opened, or null
    ClassTableRecord* ClassTable;            // the run-time class table
    HINSTANCE ModuleInstance;                // the designer module's instance (its string table)
    HWND StatusLine;                         // the frame's status line
    qxhost::HostEnvironment* Host;           // the host that owns the record (settings files)
    WindowContextRecord* WindowContext;      // the run-time's window context, the host's
    CompilerRecord* Compiler;                // the compiler over the class table
    HINSTANCE HostResources;                 // the host's resource module (the Format bitmaps)
    DWORD RunValue;                          // handed to the run-time when a painter runs its object
    DWORD ExitRequested;                     // nonzero once the environment is to close
    DbTransaction* Database;                 // the data source's transaction block, the host's
    // The breakpoints the script services keep for the environment, while the record lives.
    std::shared_ptr<void> Breakpoints;
};

