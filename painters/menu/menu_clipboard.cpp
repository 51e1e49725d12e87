// The view-level clipboard operations of the menu views and the process-wide clip state.
#include "painters/menu/menu_clipboard.h"

QXWS_MenuClipState& QXWS_MenuClip()
{
    static QXWS_MenuClipState state;
    return state;
}

void QXWS_RegisterMenuClipFormat()
{
    QXWS_MenuClipState& state = QXWS_MenuClip();
    state = QXWS_MenuClipState{};
    state.Format = RegisterClipboardFormatA("MENUCLIP90");
}

BOOL QXWS_MenuClipboardPending()
{
    return QXWS_MenuClip().Address != nullptr;
}

// The record writer and reader are not built yet: copying and pasting menu items fail.
BOOL QXWS_CopyMenuItemsToClipboard(CQXWS_MenuLayoutView*)
{
    return 0;
}

BOOL QXWS_PasteMenuItemsFromClipboard(CQXWS_MenuLayoutView*, UINT)
{
    return 0;
}
