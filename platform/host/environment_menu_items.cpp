/*
 * Adds items to a painter's menu, chosen by the painter's window id, and runs the two dialogs
 * behind some of them. The dialogs come from the module: each Run function looks up an exported
 * function by name on every call and answers false if it is absent.
 */
#include "platform/host/environment_menu_items.h"

#include <algorithm>
#include <iterator>

namespace qxhost {

namespace {

// The window, visual and non-visual user object, and application painters.
constexpr WORD kControlsPainterIds[] = {1037, kVisualUserObjectPainterId, 1048, 1003};
constexpr UINT kStyleDialog = 6155;

// The name must match the item text exactly, ampersand included; items that open no popup are
// passed over.
HMENU PopupNamed(HMENU bar, const char* name) {
    for (int at = 0; at < GetMenuItemCount(bar); ++at) {
        char text[64] = "";
        if (GetSubMenu(bar, at) != nullptr && GetMenuStringA(bar, static_cast<UINT>(at), text, sizeof text, MF_BYPOSITION) > 0 &&
            lstrcmpA(text, name) == 0)
            return GetSubMenu(bar, at);
    }
    return nullptr;
}

}  // namespace

// Call it once for a menu: nothing looks for items already there, so a second call would add them
// again.
void AddEnvironmentItems(HMENU menu, WORD painterWindowId) {
    if (menu == nullptr || std::find(std::begin(kControlsPainterIds), std::end(kControlsPainterIds), painterWindowId) ==
                               std::end(kControlsPainterIds))
        return;
    // A menu without a Design popup still gets the assistants menu below.
    if (HMENU design = PopupNamed(menu, "&Design")) {
        if (painterWindowId == kVisualUserObjectPainterId) AppendMenuA(design, MF_STRING, kCommandUserObjectStyle, "St&yle...");
        AppendMenuA(design, MF_STRING, kCommandUserEvents, "User &Events...");
    }
    HMENU assistants = CreatePopupMenu();
    AppendMenuA(assistants, MF_STRING, kCommandAddCodeAssistant, "&Add...");
    AppendMenuA(assistants, MF_STRING, kCommandRemoveCodeAssistant, "&Remove...");
    // Once appended, the popup belongs to the menu and is destroyed with it.
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(assistants), "Code &Assistants");
}

bool RunUserObjectStyle(HMODULE module, HWND painterWindow) {
    if (module == nullptr || painterWindow == nullptr || GetDlgCtrlID(painterWindow) != kVisualUserObjectPainterId) return false;
    auto style = reinterpret_cast<DLGPROC>(reinterpret_cast<void*>(GetProcAddress(module, "PU_MainStyleProc")));
    if (style == nullptr) return false;
    // The painter window keeps its painter in its first extra word.
    DialogBoxParamA(module, MAKEINTRESOURCEA(kStyleDialog), GetParent(painterWindow), style, GetWindowLongPtrA(painterWindow, 0));
    return true;
}

bool RunUserEvents(HMODULE module, HWND painterWindow) {
    if (module == nullptr || painterWindow == nullptr) return false;
    using EditUserEvents = INT_PTR (*)(HWND);
    auto edit = reinterpret_cast<EditUserEvents>(reinterpret_cast<void*>(GetProcAddress(module, "PU_EventEditPaintedClass")));
    // A negative result from the dialog function counts as failure.
    return edit != nullptr && edit(painterWindow) >= 0;
}

}  // namespace qxhost
