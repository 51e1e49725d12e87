/*
 * Runs a client window that remembers which of its children is active and lists them in a Window
 * menu. Its state lives in properties of the window itself. Child creation and destruction come in
 * as WM_PARENTNOTIFY and explicit switches as WM_MDIACTIVATE; both go through Activate and then
 * rebuild the list. A list command is resolved by counting children in z-order, the order the list
 * was numbered in, so the list must be rebuilt whenever that order changes.
 */
#include "platform/host/mdi_client.h"

#include "platform/host/window_class_setup.h"

namespace qxhost {

namespace {

constexpr char kActiveProperty[] = "qxmdiactive";
constexpr char kFrameBarProperty[] = "qxmdiframebar";  // the frame's own bar, as it was at creation
constexpr char kWindowMenuProperty[] = "qxmdiwindowmenu";  // the Window menu the frames are listed in
constexpr UINT kListedFrames = 9;

// The kept handle counts only while it is a live window and still a direct child of this client;
// otherwise no child is active.
HWND ActiveChild(HWND client) {
    auto child = static_cast<HWND>(GetPropA(client, kActiveProperty));
    return child != nullptr && IsWindow(child) && GetParent(child) == client ? child : nullptr;
}

// A null menu stands for the bar saved at creation. SetMenu does not destroy the menu it replaces,
// so the previous one is handed back for its owner to reuse or destroy.
HMENU SetFrameMenu(HWND client, HMENU menu) {
    HWND frame = GetParent(client);
    HMENU previous = GetMenu(frame);
    HMENU shown = menu != nullptr ? menu : static_cast<HMENU>(GetPropA(client, kFrameBarProperty));
    if (shown != previous && SetMenu(frame, shown)) DrawMenuBar(frame);
    return previous;
}

void Activate(HWND client, HWND child) {
    HWND old = ActiveChild(client);
    // Done before the early return, so the frame's own bar comes back even when no child was
    // active.
    if (child == nullptr) SetFrameMenu(client, nullptr);
    if (old == child) return;
    // Set before the messages go out, so a child that asks WM_MDIGETACTIVE while handling them
    // already gets the new one.
    SetPropA(client, kActiveProperty, child);
    if (old != nullptr) SendMessageA(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
    if (child == nullptr) return;
    // Raising the child puts it first in z-order, so the next rebuild lists it as number 1.
    BringWindowToTop(child);
    SendMessageA(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
}

// The Window menu's list of frames: one item per child, numbered in z-order, the active one
// checked; a child going is left out. Items of an earlier list are taken out first.
void RefreshWindowMenu(HWND client, HWND going = nullptr) {
    auto menu = static_cast<HMENU>(GetPropA(client, kWindowMenuProperty));
    if (menu == nullptr) return;
    for (UINT id = kFirstFrameCommand; id < kFirstFrameCommand + kListedFrames; ++id) DeleteMenu(menu, id, MF_BYCOMMAND);
    HWND active = ActiveChild(client);
    UINT number = 0;
    for (HWND child = GetWindow(client, GW_CHILD); child != nullptr && number < kListedFrames;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (child == going) continue;
        char title[256] = "";
        GetWindowTextA(child, title, sizeof title);
        // Large enough: the title takes at most 255 characters, and the ampersand, one digit and a
        // space add three.
        char text[300];
        wsprintfA(text, "&%u %s", number + 1, title);
        AppendMenuA(menu, MF_STRING | (child == active ? MF_CHECKED : 0), kFirstFrameCommand + number, text);
        ++number;
    }
}

// The first child in z-order other than the one going.
HWND NextChild(HWND client, HWND going) {
    for (HWND child = GetWindow(client, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        if (child != going) return child;
    return nullptr;
}

// Other notifications, such as mouse clicks, carry no window in lParam; child is therefore used
// only for WM_CREATE and WM_DESTROY.
void OnChildEvent(HWND client, WORD event, HWND child) {
    if (event == WM_CREATE) Activate(client, child);
    if (event == WM_DESTROY && GetPropA(client, kActiveProperty) == child) {
        // With the property gone first, Activate finds no old child and sends no message to the
        // window being destroyed.
        RemovePropA(client, kActiveProperty);
        Activate(client, NextChild(client, child));
    }
    RefreshWindowMenu(client, event == WM_DESTROY ? child : nullptr);
}

// The frame of a Window menu command: the child of that number in z-order, or null.
HWND ListedFrame(HWND client, UINT command) {
    if (command < kFirstFrameCommand || command >= kFirstFrameCommand + kListedFrames) return nullptr;
    HWND child = GetWindow(client, GW_CHILD);
    // Command 0xFF02 takes two steps and ends at the third child; with fewer children the walk
    // ends at null.
    for (UINT n = kFirstFrameCommand; child != nullptr && n < command; ++n) child = GetWindow(child, GW_HWNDNEXT);
    return child;
}

LRESULT CALLBACK MdiClientProc(HWND client, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MDIACTIVATE:
        Activate(client, reinterpret_cast<HWND>(wParam));
        RefreshWindowMenu(client);
        return 0;
    case WM_MDISETMENU:
        // A zero lParam keeps the present Window menu.
        if (lParam != 0) SetPropA(client, kWindowMenuProperty, reinterpret_cast<HANDLE>(lParam));
        return reinterpret_cast<LRESULT>(SetFrameMenu(client, reinterpret_cast<HMENU>(wParam)));
    case WM_MDIREFRESHMENU:
        RefreshWindowMenu(client);
        return reinterpret_cast<LRESULT>(GetMenu(GetParent(client)));
    case WM_MDIGETACTIVE:
        return reinterpret_cast<LRESULT>(ActiveChild(client));
    case WM_MDIDESTROY:
        DestroyWindow(reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_PARENTNOTIFY:
        OnChildEvent(client, LOWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    }
    return DefWindowProcA(client, message, wParam, lParam);
}

}  // namespace

HWND CreateMdiClient(HWND frame, HMENU windowMenu) {
    if (!EnsureWindowClass(kMdiClientClass, MdiClientProc, COLOR_APPWORKSPACE)) return nullptr;
    HWND client = CreateWindowExA(0, kMdiClientClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                                  frame, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kMdiClientId)), HostInstance(),
                                  nullptr);
    if (client != nullptr) {
        // The frame must already have its own menu here, since this is the bar a null menu later
        // restores.
        SetPropA(client, kFrameBarProperty, GetMenu(frame));
        SetPropA(client, kWindowMenuProperty, windowMenu);
    }
    return client;
}

bool ActivateListedFrame(HWND client, UINT command) {
    HWND frame = ListedFrame(client, command);
    if (frame == nullptr) return false;
    // Sent as a message rather than by calling Activate alone, so the list is renumbered too.
    SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(frame), 0);
    return true;
}

}  // namespace qxhost
