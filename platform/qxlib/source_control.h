// Whether a library entry may be changed, as the library's source control sees it. No source
// control is connected here: every entry is modifiable unless a test sets another state.
#pragma once

#include "platform/win32/windows.h"

enum QXLIB_EntryState : LONG {
    QXLIB_ENTRY_MODIFIABLE = 0,
    QXLIB_ENTRY_CHECKED_OUT_ELSEWHERE = -20,  // checked out by another user
    QXLIB_ENTRY_NOT_CHECKED_OUT = -22,
};

// The source-control state of the entry of the library file.
LONG QXLIB_CheckEntryModifiable(const char* libraryPath, const char* entryName);

namespace qxlib {
// The state every entry answers from now on (tests).
void SetEntryState(LONG state);
}  // namespace qxlib
