// CQXWS_NameEdit: the subclass of the structure view's name field. Losing the focus commits
// the name (command 40322 to the view); Tab goes to the grid (40271); Shift+Tab, and the Tab
// key's release and character, are swallowed.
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
