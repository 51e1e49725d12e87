// CQXWS_PrototypeFieldWnd: watches one control of the prototype pane (an edit, a list box's
// combo box, the edit child of an editable combo box, the External check box) and turns its
// keys into the pane's commands: Tab and Shift+Tab move on, Return and losing the focus commit
// the field. Those commands go to the control's parent and to that window's parent ("both
// windows"): for a control of the pane the pane and the script view, for a combo box's edit the
// combo box and the pane.
//
// Ownership: embedded in the pane (auto-delete off) and bound to an existing control by
// subclassing; unbinding or the control's end leaves it ready for the next control.
#pragma once

#include "framework/module/window_base.h"

class CQXWS_PrototypeFieldWnd : public CQX_Wnd {
public:
    CQXWS_PrototypeFieldWnd() { autoDelete = FALSE; }
    ~CQXWS_PrototypeFieldWnd() override { Unbind(); }

    void Bind(HWND control);
    void Unbind();
    HWND Control() const { return window; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnFinalMessage() override;

private:
    // The message to the parent and then to the parent's parent.
    void SendToBoth(UINT message, WPARAM wParam, LPARAM lParam);
};
