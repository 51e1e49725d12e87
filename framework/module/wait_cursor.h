// CQX_WaitCursor: shows the hourglass for the scope of a long step and puts the previous
// cursor back on every way out.
#pragma once

#include "platform/win32/windows.h"

class CQX_WaitCursor {
public:
    CQX_WaitCursor() : previous_(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {}
    ~CQX_WaitCursor() { SetCursor(previous_); }
    CQX_WaitCursor(const CQX_WaitCursor&) = delete;
    CQX_WaitCursor& operator=(const CQX_WaitCursor&) = delete;

private:
    HCURSOR previous_;
};
