#include "platform/win32/nonclient_painting.h"

#include <string>
#include <vector>

#include "platform/win32/device_context.h"
#include "platform/win32/drawing.h"
#include "platform/win32/frame_drawing.h"
#include "platform/win32/input_state.h"
#include "platform/win32/menus.h"
#include "platform/win32/system_metrics.h"
#include "platform/win32/text_drawing.h"
#include "platform/win32/text_layout.h"
#include "platform/win32/window_dc.h"
#include "platform/win32/window_geometry.h"
#include "platform/win32/window_internals.h"
#include "platform/win32/window_longs.h"

namespace qxwin {

namespace {

constexpr int kTextInset = 4;  // between a band's edge (or a menu item's) and its text

HBRUSH ColourBrush(int index) { return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(index + 1)); }

// A raised edge round a frame (a plain line round a border), the rest of the band in the face colour.
void DrawFrame(HDC dc, const Window& window, RECT outer, const RECT& inside) {
    if (EqualRect(&outer, &inside)) return;
    if (!(window.style & (WS_THICKFRAME | WS_DLGFRAME)) && !(window.exStyle & WS_EX_DLGMODALFRAME)) {
        FrameRect(dc, &outer, ColourBrush(COLOR_WINDOWFRAME));
        return;
    }
    SaveDC(dc);
    ExcludeClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
    FillRect(dc, &outer, ColourBrush(COLOR_3DFACE));
    DrawEdge(dc, &outer, EDGE_RAISED, BF_RECT);
    RestoreDC(dc, -1);
}

void DrawBandText(HDC dc, const std::string& text, RECT band, int colour) {
    band.left += kTextInset;
    SetTextColor(dc, GetSysColor(colour));
    DrawTextA(dc, text.c_str(), -1, &band, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

void DrawCaption(HDC dc, HWND handle, const Window& window, const RECT& caption) {
    if (IsRectEmpty(&caption)) return;
    bool active = GetActiveWindow() == handle;
    FillRect(dc, &caption, ColourBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    DrawBandText(dc, window.text, caption, active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
}

struct MenuBarItem {
    int position;
    std::string text;
    UINT state;
    RECT rect;
};

// The items side by side, each as wide as its text and an inset on both sides.
std::vector<MenuBarItem> LayOutMenuBar(HDC dc, HMENU menu, const RECT& bar) {
    std::vector<MenuBarItem> items;
    RECT item = bar;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        UINT state = GetMenuState(menu, position, MF_BYPOSITION);
        if (state & MF_SEPARATOR) continue;
        char text[256] = "";
        GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
        RECT measured = item;
        DrawTextA(dc, text, -1, &measured, DT_SINGLELINE | DT_CALCRECT);
        item.right = item.left + (measured.right - measured.left) + 2 * kTextInset;
        items.push_back(MenuBarItem{position, text, state, item});
        item.left = item.right;
    }
    return items;
}

void DrawMenuBar(HDC dc, HMENU menu, const RECT& bar) {
    if (IsRectEmpty(&bar)) return;
    FillRect(dc, &bar, ColourBrush(COLOR_MENU));
    for (const MenuBarItem& item : LayOutMenuBar(dc, menu, bar))
        DrawBandText(dc, item.text, item.rect, (item.state & (MF_GRAYED | MF_DISABLED)) ? COLOR_GRAYTEXT : COLOR_MENUTEXT);
}

void DrawScrollBand(HDC dc, const RECT& band) {
    if (!IsRectEmpty(&band)) FillRect(dc, &band, ColourBrush(COLOR_SCROLLBAR));
}

}  // namespace

void DrawNonClientArea(HWND handle, HDC dc) {
    Window* window = LookUp(handle);
    if (window == nullptr) return;
    RECT outer{0, 0, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top};
    NonClientLayout layout = LayOutNonClient(outer, window->style, window->exStyle, HasMenuBar(*window));
    SetBkMode(dc, TRANSPARENT);
    DrawFrame(dc, *window, outer, layout.inside);
    DrawCaption(dc, handle, *window, layout.caption);
    if (HasMenuBar(*window)) DrawMenuBar(dc, window->menu, layout.menuBar);
    DrawScrollBand(dc, layout.verticalBar);
    DrawScrollBand(dc, layout.horizontalBar);
    if (window->exStyle & WS_EX_CLIENTEDGE) {
        RECT edge = layout.client;
        InflateRect(&edge, GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
        DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    }
}

int MenuBarItemAt(HWND handle, POINT screen) {
    Window* window = LookUp(handle);
    if (window == nullptr || !HasMenuBar(*window)) return -1;
    RECT outer{0, 0, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top};
    RECT bar = LayOutNonClient(outer, window->style, window->exStyle, true).menuBar;
    RECT onScreen = ScreenRectOf(handle);
    POINT point{screen.x - onScreen.left, screen.y - onScreen.top};
    HDC dc = GetWindowDC(handle);
    std::vector<MenuBarItem> items = LayOutMenuBar(dc, window->menu, bar);
    ReleaseDC(handle, dc);
    for (const MenuBarItem& item : items)
        if (PtInRect(&item.rect, point)) return item.position;
    return -1;
}

bool FillClassBackground(HWND handle, HDC dc) {
    auto brush = reinterpret_cast<HBRUSH>(GetClassLongPtrA(handle, GCLP_HBRBACKGROUND));
    if (brush == nullptr) return false;
    RECT client{};
    GetClientRect(handle, &client);
    FillRect(dc, &client, brush);
    return true;
}

}  // namespace qxwin
