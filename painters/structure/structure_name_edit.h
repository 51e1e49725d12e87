// CQXWS_NameEdit: the subclass of the structure view's name field. Losing the focus commits
// the name (QXWS_CMD_COMMIT_STRUCTURE_NAME to the view); Tab goes to the grid
// (QXWS_CMD_FOCUS_STRUCTURE_GRID); Shift+Tab, and the Tab key's release and character, are
// swallowed.
//
// Ownership: embedded in the view (autoDelete 0); bound to the name field while it lives.
#pragma once

#include "framework/commands/structure_commands.h"
#include "framework/module/window_base.h"

class CQXWS_NameEdit : public CQX_Wnd {
public:
    CQXWS_NameEdit() { autoDelete = FALSE; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
