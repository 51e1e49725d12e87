// CQXWS_ScriptPopupList: the script view's wrapper of its open popup list box. Tab and Enter
// choose the selected entry, Esc chooses none; either way the view hears a double click of the
// list (WM_COMMAND, LBN_DBLCLK). The wrapper lives inside the view and is bound to a list only
// while that popup is open.
#pragma once

#include "framework/module/window_base.h"

class CQXWS_ScriptPopupList : public CQX_Wnd {
public:
    CQXWS_ScriptPopupList() { autoDelete = FALSE; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND notifiedWindow = nullptr;  // the window told of the choice
};

// Puts the text on the clipboard as CF_TEXT, replacing what it held; FALSE when the clipboard
// cannot be opened.
BOOL QXWS_CopyTextToClipboard(HWND owner, const char* text);
