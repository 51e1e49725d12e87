// Running an object as the run-time would, as far as this environment can: a window class opens
// as a run window of its own (class "qxrun90", titled with the class's name) that shows the rows
// each of its rowsheet controls retrieves from the session's database. Scripts are not run:
// there is no interpreter here.
//
// Ownership: the run window owns its results and frees them when it is destroyed; it is closed
// as any window is.
#pragma once

#include <string>
#include <vector>

#include "platform/qxrse/rowsheet_retrieve.h"
#include "platform/qxvm/type_id.h"
#include "platform/win32/windows.h"

struct ContextRecord;

inline constexpr char QXSYS_RUN_WINDOW_CLASS[] = "qxrun90";

// What one rowsheet control of a run shows.
struct QXSYS_RunRowsheet {
    std::string Control;     // the control's name
    std::string DataObject;  // the rowsheet object it names
    QXRSE_RetrievedRows Retrieved;
};

extern "C" {
// Opens the run window of the class, owned by the frame; FALSE, with a box owned by the window
// saying why, when the class has no instance or a rowsheet control's rows cannot be read.
BOOL QXSYS_RunObject(ContextRecord* context, HWND owner, TypeId classId);
}

namespace qxsys {
// The rowsheets of a run window, in control order; null for any other window.
const std::vector<QXSYS_RunRowsheet>* RunRowsheetsOf(HWND window);
}  // namespace qxsys
