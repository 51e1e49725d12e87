// The context record the host passes to the module and that every painter keeps. Only the
// fields the run-time library's users need so far are declared; the host completes the record
// (service provider, windows, painter request …) when it is built.
#pragma once

#include "platform/qxvm/class_table.h"
#include "platform/qxvm/heap.h"

struct ContextRecord {
    ClassTableRecord* ClassTable;  // the run-time class table; not owned
    QXVM_HEAP Heap;                // the context heap; not owned
    HWND FrameWindow;              // the host's frame window
    HWND DialogOwner;              // the owner of the module's dialogs when not 0, else the frame
};
