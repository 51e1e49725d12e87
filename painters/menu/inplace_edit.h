// CQXWS_InplaceEdit: the edit control the WYSIWYG menu view puts over an item's label to edit
// its text. Enter stores the text, Tab stores it and asks the view for the next item (WM_COMMAND
// 40317), Escape cancels; losing the focus stores as Enter does. Those three characters never
// reach the control.
//
// Ownership: the view embeds the object (auto-delete off) and makes a new control for each
// edit; the object watches the control by subclassing it, and the control is destroyed when the
// edit ends. The item is the view's menu's.
#pragma once

#include "framework/module/window_base.h"

class CQXWS_BarMenuLayoutView;
class CQXWS_MenuItem;

inline constexpr DWORD QXWS_INPLACE_EDIT_STYLE = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
inline constexpr int QXWS_INPLACE_EDIT_LIMIT = 80;  // characters

class CQXWS_InplaceEdit : public CQX_Wnd {
public:
    explicit CQXWS_InplaceEdit(CQXWS_BarMenuLayoutView* owner);

    // Makes the control over the rectangle (view client coordinates) with the text, selected
    // and focused; the item is the one being edited. False when the control cannot be made.
    bool Begin(CQXWS_MenuItem* item, const RECT& place, const char* text, HFONT font);
    // Ends editing: the control goes; the item being edited is 0 from then on.
    void Close();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The control is gone: the object is ready for the next edit.
    LRESULT OnFinalMessage() override;

    CQXWS_BarMenuLayoutView* view;
    CQXWS_MenuItem* item = nullptr;  // 0 once editing ended
};
