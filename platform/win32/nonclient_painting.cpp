/*
 * Paints the parts of a window outside its client area and finds the menu bar item under a point.
 * Painting works in window coordinates, with the window's top left corner at 0,0: LayOutNonClient
 * splits the window into bands and DrawNonClientArea fills them one after another. Drawing and
 * hit-testing share LayOutMenuBar, so the item found is the one drawn at that place. Filling the
 * class background is a separate step, on a DC the caller supplies.
 */
#include "platform/win32/nonclient_painting.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32/arrow_buttons.h"
#include "platform/win32/device_context.h"
#include "platform/win32/drawing.h"
#include "platform/win32/frame_drawing.h"
#include "platform/win32/input_state.h"
#include "platform/win32/menus.h"
#include "platform/win32/scroll_bars.h"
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

// Win32 takes a system colour index plus one in place of a brush; the one keeps index 0,
// COLOR_SCROLLBAR, from being a null handle. No brush is created, so none needs deleting.
HBRUSH ColourBrush(int index) { return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(index + 1)); }

// A raised edge round a frame (a plain line round a border), the rest of the band in the face colour.
void DrawFrame(HDC dc, const Window& window, RECT outer, const RECT& inside) {
    if (EqualRect(&outer, &inside)) return;
    // WS_CAPTION contains WS_DLGFRAME, so a captioned window gets the raised edge, while WS_BORDER
    // alone gets the line.
    if (!(window.style & (WS_THICKFRAME | WS_DLGFRAME)) && !(window.exStyle & WS_EX_DLGMODALFRAME)) {
        FrameRect(dc, &outer, ColourBrush(COLOR_WINDOWFRAME));
        return;
    }
    SaveDC(dc);
    // Keeps the fill to the band between outer and inside. RestoreDC then lifts the exclusion;
    // otherwise the caption and the other bands, drawn later through the same DC, would be clipped
    // away.
    ExcludeClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
    FillRect(dc, &outer, ColourBrush(COLOR_3DFACE));
    DrawEdge(dc, &outer, EDGE_RAISED, BF_RECT);
    RestoreDC(dc, -1);
}

void DrawBandText(HDC dc, const char* text, RECT band, int colour) {
    band.left += kTextInset;
    SetTextColor(dc, GetSysColor(colour));
    // DrawTextA clips to the band, so a text too long for it is cut at the right edge.
    DrawTextA(dc, text, -1, &band, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

// LineTo leaves out its end point, so callers pass an end one step past the last pixel they want.
void Line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// The glyphs of the caption buttons, inside a button's box.

void DrawCaptionButton(HDC dc, RECT box, CaptionButton kind) {
    FillRect(dc, &box, ColourBrush(COLOR_3DFACE));
    DrawEdge(dc, &box, EDGE_RAISED, BF_RECT);
    // A quarter comes off each side: a 16 by 14 button loses 4 and 3, leaving an 8 by 8 glyph.
    InflateRect(&box, -(box.right - box.left) / 4, -(box.bottom - box.top) / 4);
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ previous = SelectObject(dc, pen);
    switch (kind) {
    case CaptionButton::Close:
        Line(dc, box.left, box.top, box.right, box.bottom);
        // Starts on the bottom row and aims one row above the top, so the last pixel drawn is the
        // top right corner, matching the other diagonal.
        Line(dc, box.left, box.bottom - 1, box.right, box.top - 1);
        break;
    case CaptionButton::Maximize: {
        POINT outline[] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}, {box.left, box.top}};
        Polyline(dc, outline, 5);
        break;
    }
    case CaptionButton::Minimize: Line(dc, box.left, box.bottom - 1, box.right, box.bottom - 1); break;
    }
    // The pen must be out of the DC before it is deleted.
    SelectObject(dc, previous);
    DeleteObject(pen);
}

// Draws the caption's buttons; answers where the text must end.
LONG DrawCaptionButtons(HDC dc, const Window& window, const RECT& caption) {
    LONG textEnd = 0;
    // The layout call sets textEnd as well as the places, so the value is ready even when there
    // are no buttons to draw.
    for (const CaptionButtonPlace& button : LayOutCaptionButtons(window.style, caption, &textEnd))
        DrawCaptionButton(dc, button.box, button.kind);
    return textEnd;
}

void DrawCaption(HDC dc, HWND handle, const Window& window, const RECT& caption) {
    if (IsRectEmpty(&caption)) return;
    bool active = GetActiveWindow() == handle;
    FillRect(dc, &caption, ColourBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    RECT text = caption;
    text.right = DrawCaptionButtons(dc, window, caption);
    DrawBandText(dc, window.text.c_str(), text, active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
}

struct MenuBarItem {
    // The position in the menu, not in the vector: separators are skipped, so the two can differ.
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
        // Measured in a copy, since DT_CALCRECT overwrites the rectangle. The width depends on the
        // font in the DC, so drawing and hit-testing need DCs with the same font.
        RECT measured = item;
        DrawTextA(dc, text, -1, &measured, DT_SINGLELINE | DT_CALCRECT);
        // With an inset of 4, a text 30 wide starting at 0 gives an item from 0 to 38, and the
        // next one starts at 38. Items do not wrap at the end of the bar.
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
        DrawBandText(dc, item.text.c_str(), item.rect, (item.state & (MF_GRAYED | MF_DISABLED)) ? COLOR_GRAYTEXT : COLOR_MENUTEXT);
}

// A standard scroll bar: an arrow at each end and, between them, the thumb where the bar's
// position puts it (none while the range is empty).
void DrawScrollBand(HDC dc, HWND handle, int bar, const RECT& band) {
    if (IsRectEmpty(&band)) return;
    FillRect(dc, &band, ColourBrush(COLOR_SCROLLBAR));
    bool vertical = bar == SB_VERT;
    // The arrows are as long as the band is thick, which makes them square; a band too short for
    // two is shared equally and leaves no track.
    int arrow = vertical ? band.right - band.left : band.bottom - band.top;
    int length = vertical ? band.bottom - band.top : band.right - band.left;
    if (length < 2 * arrow) arrow = length / 2;
    RECT first = vertical ? RECT{band.left, band.top, band.right, band.top + arrow} : RECT{band.left, band.top, band.left + arrow, band.bottom};
    RECT last = vertical ? RECT{band.left, band.bottom - arrow, band.right, band.bottom}
                         : RECT{band.right - arrow, band.top, band.right, band.bottom};
    qxwin::DrawArrowButton(dc, first, vertical ? qxwin::ArrowDirection::Up : qxwin::ArrowDirection::Left, false);
    qxwin::DrawArrowButton(dc, last, vertical ? qxwin::ArrowDirection::Down : qxwin::ArrowDirection::Right, false);
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(handle, bar, &info) || info.nMax <= info.nMin) return;
    int track = length - 2 * arrow;
    int span = info.nMax - info.nMin + 1;
    // The thumb's share of the track is the page's share of the range. A band 16 by 200 has a
    // track of 168; with range 0 to 99 and page 20 the thumb is 168 * 20 / 100 = 33. It is at
    // least half an arrow long, and a full arrow when no page is set. The products are taken in
    // long long so they cannot overflow an int.
    int thumb = std::max(arrow / 2, info.nPage > 0 ? static_cast<int>(static_cast<long long>(track) * static_cast<int>(info.nPage) / span) : arrow);
    thumb = std::min(thumb, track);
    // The number of steps the position can move, at least 1 so that a page covering the whole
    // range does not divide by zero.
    int room = std::max(1, span - std::max(1, static_cast<int>(info.nPage)));
    // Continuing the example, room is 80: position 40 gives 16 + 135 * 40 / 80 = 83, and position
    // 80 gives 151, where the thumb ends at 184, right against the last arrow.
    int offset = arrow + static_cast<int>(static_cast<long long>(track - thumb) * (info.nPos - info.nMin) / room);
    RECT box = vertical ? RECT{band.left, band.top + offset, band.right, band.top + offset + thumb}
                        : RECT{band.left + offset, band.top, band.left + offset + thumb, band.bottom};
    FillRect(dc, &box, ColourBrush(COLOR_3DFACE));
    DrawEdge(dc, &box, EDGE_RAISED, BF_RECT);
}

}  // namespace

namespace {

void DrawNonClientArea(HWND handle, HDC dc, const Window& window, const RECT& outer, const NonClientLayout& layout) {
    // Text is drawn over bands already filled; in opaque mode it would paint its own background
    // over them.
    SetBkMode(dc, TRANSPARENT);
    DrawFrame(dc, window, outer, layout.inside);
    DrawCaption(dc, handle, window, layout.caption);
    if (HasMenuBar(window)) DrawMenuBar(dc, window.Menu(), layout.menuBar);
    DrawScrollBand(dc, handle, SB_VERT, layout.verticalBar);
    DrawScrollBand(dc, handle, SB_HORZ, layout.horizontalBar);
    if (window.exStyle & WS_EX_CLIENTEDGE) {
        // The edge lies outside the client rectangle, so that is grown by the edge's thickness:
        // with edges of 2, a side at 4 moves to 2.
        RECT edge = layout.client;
        InflateRect(&edge, GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
        DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    }
}

}  // namespace

// A window whose client area is the whole window has nothing to draw there.
void PaintNonClientArea(HWND handle) {
    const Window* window = LookUp(handle);
    if (window == nullptr) return;
    const RECT outer{0, 0, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top};
    const NonClientLayout layout = LayOutNonClient(outer, window->style, window->exStyle, HasMenuBar(*window));
    if (EqualRect(&layout.client, &outer)) return;
    HDC dc = OpenFrameDC(handle);
    DrawNonClientArea(handle, dc, *window, outer, layout);
    ReleaseDC(handle, dc);
}

int MenuBarItemAt(HWND handle, POINT screen) {
    Window* window = LookUp(handle);
    if (window == nullptr || !HasMenuBar(*window)) return -1;
    RECT outer{0, 0, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top};
    RECT bar = LayOutNonClient(outer, window->style, window->exStyle, true).menuBar;
    RECT onScreen = ScreenRectOf(handle);
    // The items are laid out in window coordinates, so the window's place on the screen is taken
    // off first.
    POINT point{screen.x - onScreen.left, screen.y - onScreen.top};
    // Needed only to measure the item texts; nothing is drawn.
    HDC dc = GetWindowDC(handle);
    std::vector<MenuBarItem> items = LayOutMenuBar(dc, window->Menu(), bar);
    ReleaseDC(handle, dc);
    for (const MenuBarItem& item : items)
        if (PtInRect(&item.rect, point)) return item.position;
    return -1;
}

bool FillClassBackground(HWND handle, HDC dc) {
    // This may be a real brush or a colour index plus one; FillRect takes either. It belongs to
    // the class and is not deleted here.
    auto brush = reinterpret_cast<HBRUSH>(GetClassLongPtrA(handle, GCLP_HBRBACKGROUND));
    if (brush == nullptr) return false;
    RECT client{};
    GetClientRect(handle, &client);
    FillRect(dc, &client, brush);
    return true;
}

}  // namespace qxwin
