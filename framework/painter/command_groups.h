// The records of the command-group protocol: the command a painter offers its views
// (QXWSN_EXECCOMMAND) and the list of command states a view reports (QXWSN_COMMANDSTATES).
#pragma once

#include "platform/win32/windows.h"

// wParam of QXWSN_EXECCOMMAND; lParam points to a BOOL that the executing view sets.
struct ExecCommandRecord {
    UINT commandId;
    HWND control;
    UINT notifyCode;
};

// wParam of QXWSN_COMMANDSTATES. The meaning of a state is the painter's that applies the
// list; an entry beyond the capacity is dropped.
struct CommandStateList {
    static constexpr int kCapacity = 100;

    LONG count;
    LONG id[kCapacity];
    LONG state[kCapacity];

    void Append(LONG commandId, LONG commandState) {
        if (count < 0 || count >= kCapacity) return;
        id[count] = commandId;
        state[count] = commandState;
        ++count;
    }
};
static_assert(sizeof(CommandStateList) == 804);
