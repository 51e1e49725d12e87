// The menu clipboard's record writer and reader are not built yet: the clip state is kept, but
// copying and pasting menu items fail and nothing is ever pending.
#include "painters/menu/menu_clipboard.h"

QXWS_MenuClipState& QXWS_MenuClip() {
    static QXWS_MenuClipState state;
    return state;
}

void QXWS_RegisterMenuClipFormat() {
    QXWS_MenuClipState& state = QXWS_MenuClip();
    state = QXWS_MenuClipState{};
    state.Format = RegisterClipboardFormatA("MENUCLIP90");
}

BOOL QXWS_MenuClipboardPending() { return QXWS_MenuClip().Address != nullptr; }
BOOL QXWS_CopyMenuItemsToClipboard(CQXWS_MenuLayoutView*) { return FALSE; }
BOOL QXWS_PasteMenuItemsFromClipboard(CQXWS_MenuLayoutView*, UINT) { return FALSE; }
