// The popup list host: shows a list box that a view made as a popup next to the caret, keeps it
// above the painter's frame and tells the view when it closes.
#pragma once

#include "platform/qxvm/service_container.h"
#include "platform/win32/windows.h"

// What a view hands the host: its window (told of the choice and of the close), the list's
// place on the screen, how the list behaves (the view's flag word), its font and the list.
struct PopupListRecord {
    HWND owner = nullptr;
    RECT screenRect = {};
    DWORD flags = 0;
    HFONT font = nullptr;
    HWND list = nullptr;
};

// The host's notice to the owner (WM_NOTIFY code) that the list closed and is destroyed.
inline constexpr UINT QXDEV_POPUP_CLOSED = 501;
inline constexpr char kQXDEV_PopupHostClass[] = "qxpopuphost";

// Moves the list into a popup window of its own at the record's rectangle, owned by the owner's
// top-level window. The popup closes, destroying the list, on WM_CLOSE to it (the list's parent),
// on Esc in it and on a mouse press outside it (it holds the capture while it is open; the mouse
// inside it goes on to the list); a WM_COMMAND and a WM_DRAWITEM of the list go on to the owner.
// E_INVALIDARG without an owner and a list.
extern "C" HRESULT QXDEV_ShowPopupList(IQXWS_ServiceContainer* container, const PopupListRecord* record);
