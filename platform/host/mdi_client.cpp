#include "platform/host/mdi_client.h"

#include "platform/host/window_class_setup.h"

namespace qxhost {

namespace {

constexpr char kActiveProperty[] = "qxmdiactive";
constexpr char kFrameBarProperty[] = "qxmdiframebar";  // the frame's own bar, as it was at creation

HWND ActiveChild(HWND client) {
    auto child = static_cast<HWND>(GetPropA(client, kActiveProperty));
    return child != nullptr && IsWindow(child) && GetParent(child) == client ? child : nullptr;
}

HMENU SetFrameMenu(HWND client, HMENU menu) {
    HWND frame = GetParent(client);
    HMENU previous = GetMenu(frame);
    HMENU shown = menu != nullptr ? menu : static_cast<HMENU>(GetPropA(client, kFrameBarProperty));
    if (shown != previous && SetMenu(frame, shown)) DrawMenuBar(frame);
    return previous;
}

void Activate(HWND client, HWND child) {
    HWND old = ActiveChild(client);
    if (child == nullptr) SetFrameMenu(client, nullptr);
    if (old == child) return;
    SetPropA(client, kActiveProperty, child);
    if (old != nullptr) SendMessageA(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
    if (child == nullptr) return;
    BringWindowToTop(child);
    SendMessageA(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
}

// The first child in z-order other than the one going.
HWND NextChild(HWND client, HWND going) {
    for (HWND child = GetWindow(client, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        if (child != going) return child;
    return nullptr;
}

void OnChildEvent(HWND client, WORD event, HWND child) {
    if (event == WM_CREATE) Activate(client, child);
    if (event == WM_DESTROY && GetPropA(client, kActiveProperty) == child) {
        RemovePropA(client, kActiveProperty);
        Activate(client, NextChild(client, child));
    }
}

LRESULT CALLBACK MdiClientProc(HWND client, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MDIACTIVATE:
        Activate(client, reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_MDISETMENU:
        return reinterpret_cast<LRESULT>(SetFrameMenu(client, reinterpret_cast<HMENU>(wParam)));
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

HWND CreateMdiClient(HWND frame) {
    if (!EnsureWindowClass(kMdiClientClass, MdiClientProc, COLOR_APPWORKSPACE)) return nullptr;
    HWND client = CreateWindowExA(0, kMdiClientClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                                  frame, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kMdiClientId)), HostInstance(),
                                  nullptr);
    if (client != nullptr) SetPropA(client, kFrameBarProperty, GetMenu(frame));
    return client;
}

}  // namespace qxhost
