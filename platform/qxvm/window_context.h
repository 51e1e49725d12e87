// The window context: what the run-time's control-window and drawing operations work in. The
// host makes one beside the context record and owns it; the record points to it. Nothing in it
// is owned by the window context itself.
#pragma once

#include "platform/qxvm/class_table.h"
#include "platform/qxvm/heap.h"

struct QXVM_MenuBarState;
struct QXVM_MenuBarPicture;

struct WindowContextRecord {
    ClassTableRecord* ClassTable;  // the context's class table
    QXVM_HEAP Heap;                // the context heap: child definitions handed out live here
    HWND Frame;                    // the host's frame window
    QXVM_MenuBarState* MenuBars = nullptr;   // the toolbar state the menu toolbars paint from; not owned
    QXVM_MenuBarPicture* MenuBarPictures = nullptr;  // toolbar pictures by name, counted by their holders
};
