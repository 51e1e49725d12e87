// "QXTabControl32_90" and the run-time's "tabcontrol": a strip of items along the top of the
// window, one of them selected. A click on another item asks the parent (TCN_SELCHANGING, a
// nonzero answer keeps the selection), selects it and tells (TCN_SELCHANGE); TCM_SETCURSEL
// selects without asking. When the items do not fit, two arrows at the right end of the strip
// scroll it by an item. Each item keeps its text, image, state, the owner's extra bytes and
// the run-time's `Page` field (an item without a page is neither drawn nor hit). The state
// object in the first window slot owns the items; the image list is the owner's.
#include <algorithm>
#include <cstring>

#include "platform/win32/arrow_buttons.h"
#include "platform/win32/control_support.h"
#include "platform/win32/image_lists.h"
#include "platform/win32/tab_control.h"

namespace qxwin {
namespace {

// The defaults describe an item inserted with an empty mask: no image (-1), and a nonzero page, so
// that it is shown even if the owner never sets QXTCIF_PAGE.
struct TabItem {
    std::string text;
    int image = -1;
    DWORD state = 0;
    // Empty until a record with TCIF_PARAM fills it; CopyOut then reports zeros.
    std::vector<BYTE> extra;
    DWORD page = 1;
};

// The indexes refer to places in items, so inserting and deleting must keep them in step. A
// selected value of -1 means no selection.
struct TabState : ControlState {
    std::vector<TabItem> items;
    int selected = -1;
    int firstShown = 0;  // the strip is scrolled to start at this item
    // Shared by all items, which is why SetExtra changes it only while the list is empty.
    size_t extraBytes = sizeof(LPARAM);
    // The high word of the QXTCM_SETSTYLES value; the low word lives in the window style instead.
    DWORD tabFlags = 0;
    HIMAGELIST images = nullptr;
};

constexpr int kItemPadding = 6;
constexpr int kImageWidth = 16;
constexpr int kFixedWidth = 96;
constexpr int kStripIndent = 2;

TabState* StateOfTab(HWND tab) { return StateOf<TabState>(tab); }
int Count(HWND tab) { return static_cast<int>(StateOfTab(tab)->items.size()); }
// The cast to int makes a wParam of -1 negative, so it is refused rather than taken as a huge
// index.
bool Valid(HWND tab, WPARAM index) { return static_cast<int>(index) >= 0 && static_cast<int>(index) < Count(tab); }
// Does no range check, so the index must have passed Valid or come from a loop up to Count. The
// reference lasts only until the list changes.
TabItem& ItemOf(HWND tab, WPARAM index) { return StateOfTab(tab)->items[index]; }
bool Shown(const TabItem& item) { return item.page != 0; }

// Never less than 7 pixels, even if the item height is 0.
int StripHeight(HWND tab) { return std::max(1, ItemHeight(tab)) + kItemPadding; }
int ClientWidth(HWND tab) {
    RECT client{};
    GetClientRect(tab, &client);
    return client.right;
}
bool ShowsText(HWND tab) { return !(StateOfTab(tab)->tabFlags & QXTF_NOTEXT); }
bool ShowsImage(HWND tab, const TabItem& item) {
    return StateOfTab(tab)->images != nullptr && item.image >= 0 && !(StateOfTab(tab)->tabFlags & QXTF_NOPICTURE);
}

// With TCS_FIXEDWIDTH text and image do not count. Otherwise a text 40 pixels wide with an image
// takes 12 + 40 + 16 + 3 = 71.
int ItemWidth(HWND tab, const TabItem& item) {
    if (StyleOf(tab) & TCS_FIXEDWIDTH) return kFixedWidth;
    int width = 2 * kItemPadding + (ShowsText(tab) ? TextWidth(tab, item.text) : 0);
    return width + (ShowsImage(tab, item) ? kImageWidth + kItemPadding / 2 : 0);
}

// Measured without regard to scrolling, so the arrows do not come and go as the strip is scrolled.
int NaturalStripWidth(HWND tab) {
    int width = kStripIndent;
    for (const TabItem& item : StateOfTab(tab)->items)
        if (Shown(item)) width += ItemWidth(tab, item);
    return width;
}

bool HasArrows(HWND tab) { return NaturalStripWidth(tab) > ClientWidth(tab); }
int ArrowWidth(HWND tab) { return StripHeight(tab) - 2; }
// Two squares side by side at the right edge, the on arrow outermost. With a client width of 200
// and a strip height of 19 each is 17 wide: back spans 166 to 183 and on 183 to 200, and the strip
// for items ends at 166.
RECT ArrowRect(HWND tab, bool on) {
    int right = ClientWidth(tab) - (on ? 0 : ArrowWidth(tab));
    return RECT{right - ArrowWidth(tab), 1, right, 1 + ArrowWidth(tab)};
}
int StripRight(HWND tab) { return HasArrows(tab) ? ArrowRect(tab, false).left : ClientWidth(tab); }

// The item's place in the strip as scrolled; false for an item without a page.
bool ItemRect(HWND tab, int index, RECT* rect) {
    TabState* state = StateOfTab(tab);
    if (!Valid(tab, static_cast<WPARAM>(index)) || !Shown(state->items[static_cast<size_t>(index)])) return false;
    int x = kStripIndent;
    // Adds up the widths between the first shown item and this one, subtracting them when this one
    // lies before it. With items 50 wide and firstShown 2, item 3 starts at 52 and item 0 at -98,
    // off the left side.
    int from = std::min(index, state->firstShown), to = std::max(index, state->firstShown);
    for (int i = from; i < to; ++i)
        if (Shown(state->items[static_cast<size_t>(i)])) x += (index < state->firstShown ? -1 : 1) * ItemWidth(tab, state->items[static_cast<size_t>(i)]);
    int height = StripHeight(tab);
    // The selected item starts 2 pixels higher than the others.
    bool selected = index == state->selected;
    *rect = RECT{x, selected ? 0 : 2, x + ItemWidth(tab, state->items[static_cast<size_t>(index)]), height};
    return true;
}

// Returns the item's index, or -1 with the flags telling whether an arrow or nothing was hit. The
// arrows are tested first because a partly visible item can reach under them.
LRESULT HitTest(HWND tab, TCHITTESTINFO* hit) {
    if (hit == nullptr) return -1;
    hit->flags = TCHT_NOWHERE;
    if (HasArrows(tab)) {
        RECT backArrow = ArrowRect(tab, false), onArrow = ArrowRect(tab, true);
        if (PtInRect(&backArrow, hit->pt)) return hit->flags = QXTCHT_SCROLLBACK, -1;
        if (PtInRect(&onArrow, hit->pt)) return hit->flags = QXTCHT_SCROLLON, -1;
    }
    if (hit->pt.x >= StripRight(tab)) return -1;
    for (int i = 0; i < Count(tab); ++i) {
        RECT rect{};
        if (!ItemRect(tab, i, &rect)) continue;
        // The 2-pixel gap above an unselected item counts as part of it.
        rect.top = 0;
        if (!PtInRect(&rect, hit->pt)) continue;
        // The left padding belongs to the image, so the first 6 + 16 = 22 pixels of an item with
        // an image answer as the icon.
        bool onImage = ShowsImage(tab, ItemOf(tab, static_cast<WPARAM>(i))) && hit->pt.x < rect.left + kItemPadding + kImageWidth;
        hit->flags = onImage ? TCHT_ONITEMICON : TCHT_ONITEMLABEL;
        return i;
    }
    return -1;
}

// Changes only the fields the mask names, so one routine serves both a new item and a partial
// update.
void CopyIn(HWND tab, TabItem& item, const TCITEMA& record) {
    if ((record.mask & TCIF_TEXT) && record.pszText != nullptr) item.text = record.pszText;
    if (record.mask & TCIF_IMAGE) item.image = record.iImage;
    // Only bits in the state mask change: state 5 with mask 3 and new value 2 becomes 4 | 2 = 6.
    if (record.mask & TCIF_STATE) item.state = (item.state & ~record.dwStateMask) | (record.dwState & record.dwStateMask);
    if (record.mask & TCIF_PARAM) {
        item.extra.resize(StateOfTab(tab)->extraBytes);
        // The owner's bytes begin at lParam and run on past it when extraBytes exceeds an LPARAM,
        // so the owner must pass a record with that much room.
        std::memcpy(item.extra.data(), &record.lParam, item.extra.size());
    }
    // This bit promises that the record is really a QXTABITEM; the cast relies on it.
    if (record.mask & QXTCIF_PAGE) item.page = reinterpret_cast<const QXTABITEM&>(record).Page;
}

void CopyOut(HWND tab, const TabItem& item, TCITEMA& record) {
    if (record.mask & TCIF_TEXT) CopyTextOut(item.text, record.pszText, record.cchTextMax);
    if (record.mask & TCIF_IMAGE) record.iImage = item.image;
    if (record.mask & TCIF_STATE) record.dwState = item.state & record.dwStateMask;
    if (record.mask & TCIF_PARAM) {
        // Resizing a copy pads an item that never received extra bytes with zeros and leaves the
        // stored item unchanged.
        std::vector<BYTE> bytes = item.extra;
        bytes.resize(StateOfTab(tab)->extraBytes);
        std::memcpy(&record.lParam, bytes.data(), bytes.size());
    }
    if (record.mask & QXTCIF_PAGE) reinterpret_cast<QXTABITEM&>(record).Page = item.page;
}

void Changed(HWND tab) { InvalidateRect(tab, nullptr, TRUE); }

LRESULT Insert(HWND tab, WPARAM index, const TCITEMA* record) {
    if (record == nullptr || static_cast<int>(index) < 0) return -1;
    TabState* state = StateOfTab(tab);
    // An index past the end appends; a negative one was refused above.
    int at = std::min(static_cast<int>(index), Count(tab));
    TabItem item;
    CopyIn(tab, item, *record);
    state->items.insert(state->items.begin() + at, item);
    // Keeps the same item selected when the new one goes in at or before it: selected 1 with an
    // insertion at 1 becomes 2.
    if (state->selected >= at) ++state->selected;
    // With no selection, item 0 becomes the selected one, and the parent is not notified.
    if (state->selected < 0) state->selected = 0;
    Changed(tab);
    return at;
}

LRESULT Delete(HWND tab, WPARAM index) {
    if (!Valid(tab, index)) return FALSE;
    TabState* state = StateOfTab(tab);
    int at = static_cast<int>(index);
    state->items.erase(state->items.begin() + at);
    // Deleting the selected item leaves no selection; deleting an earlier one moves the index down
    // with its item.
    if (state->selected == at) state->selected = -1;
    else if (state->selected > at) --state->selected;
    // Keeps the scroll position on an existing item, or at 0 once the list is empty.
    state->firstShown = std::clamp(state->firstShown, 0, std::max(0, Count(tab) - 1));
    Changed(tab);
    return TRUE;
}

LRESULT DeleteAll(HWND tab) {
    TabState* state = StateOfTab(tab);
    state->items.clear();
    state->selected = -1;
    state->firstShown = 0;
    Changed(tab);
    return TRUE;
}

// Returns the previous selection, which is -1 if there was none; an invalid index also answers -1
// and changes nothing.
LRESULT SetCurrent(HWND tab, WPARAM index) {
    if (!Valid(tab, index)) return -1;
    int previous = StateOfTab(tab)->selected;
    StateOfTab(tab)->selected = static_cast<int>(index);
    Changed(tab);
    return previous;
}

// TRUE: from a display area to the window rectangle that holds it; FALSE: the other way.
LRESULT AdjustRect(HWND tab, WPARAM larger, RECT* rect) {
    if (rect == nullptr) return 0;
    // With a strip height of 19 the top margin is 21. The display area (10, 30, 110, 80) then
    // grows to the window rectangle (8, 9, 112, 82), and the opposite sign takes it back.
    int top = StripHeight(tab) + 2, side = 2;
    int sign = larger ? -1 : 1;
    rect->left += sign * side;
    rect->right -= sign * side;
    rect->top += sign * top;
    rect->bottom -= sign * side;
    return 0;
}

LRESULT SetExtra(HWND tab, WPARAM bytes) {
    if (Count(tab) > 0 || bytes == 0) return FALSE;
    StateOfTab(tab)->extraBytes = bytes;
    return TRUE;
}

// The run-time's styles message: the TCS_ bits replace the low word of the style.
LRESULT SetStyles(HWND tab, LPARAM value) {
    DWORD style = StyleOf(tab);
    // The high word of the window style holds the general WS_ bits and must survive. A value of
    // 0x00010003 puts 3 in the low word of the style and 0x00010000 in tabFlags.
    SetWindowLongA(tab, GWL_STYLE, static_cast<LONG>((style & 0xFFFF0000U) | (static_cast<DWORD>(value) & 0xFFFFU)));
    StateOfTab(tab)->tabFlags = static_cast<DWORD>(value) & 0xFFFF0000U;
    Changed(tab);
    return 0;
}

// Steps over items without a page, which take no room in the strip. If no shown item remains in
// that direction, the position stays.
void Scroll(HWND tab, int step) {
    TabState* state = StateOfTab(tab);
    int next = state->firstShown + step;
    while (next >= 0 && next < Count(tab) && !Shown(state->items[static_cast<size_t>(next)])) next += step;
    if (next < 0 || next >= Count(tab)) return;
    state->firstShown = next;
    Changed(tab);
}

// The path for choices made by mouse or keyboard. Choosing the item already selected sends
// nothing.
void Choose(HWND tab, int index) {
    TabState* state = StateOfTab(tab);
    if (index == state->selected) return;
    NMHDR header{};
    if (SendNotify(tab, TCN_SELCHANGING, &header) != 0) return;
    // Set before TCN_SELCHANGE goes out, so a parent that asks for TCM_GETCURSEL in its handler
    // gets the new item.
    state->selected = index;
    Changed(tab);
    SendNotify(tab, TCN_SELCHANGE, &header);
}

LRESULT OnButtonDown(HWND tab, LPARAM point) {
    TCHITTESTINFO hit{{GET_X_LPARAM(point), GET_Y_LPARAM(point)}, 0};
    int index = static_cast<int>(HitTest(tab, &hit));
    // Must come before the index test, because an arrow hit also returns -1.
    if (hit.flags & (QXTCHT_SCROLLBACK | QXTCHT_SCROLLON)) return Scroll(tab, (hit.flags & QXTCHT_SCROLLON) ? 1 : -1), 0;
    if (index < 0) return 0;
    if (StyleOf(tab) & TCS_FOCUSONBUTTONDOWN) SetFocus(tab);
    Choose(tab, index);
    return 0;
}

LRESULT OnKeyDown(HWND tab, WPARAM key) {
    NMHDR header{};
    // The parent hears of each key, also those the control itself ignores.
    SendNotify(tab, TCN_KEYDOWN, &header);
    int step = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
    TabState* state = StateOfTab(tab);
    // Looks for the next shown item without wrapping at either end. With no selection (-1), the
    // right arrow starts at item 0 and the left arrow finds nothing.
    for (int next = state->selected + step; step != 0 && next >= 0 && next < Count(tab); next += step)
        if (Shown(state->items[static_cast<size_t>(next)])) return Choose(tab, next), 0;
    return 0;
}

void PaintItem(HWND tab, HDC dc, int index) {
    RECT rect{};
    // Leaves out items scrolled off to the left or starting beyond the strip. An item that only
    // partly fits is still drawn, and the arrows cover its end.
    if (!ItemRect(tab, index, &rect) || rect.right <= 0 || rect.left >= StripRight(tab)) return;
    const TabItem& item = ItemOf(tab, static_cast<WPARAM>(index));
    // No bottom edge, since the item stands on the frame of the body below it.
    DrawEdge(dc, &rect, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
    int x = rect.left + kItemPadding;
    if (ShowsImage(tab, item)) {
        ImageList_Draw(StateOfTab(tab)->images, item.image, dc, x, rect.top + 2, ILD_TRANSPARENT);
        x += kImageWidth + kItemPadding / 2;
    }
    if (!ShowsText(tab)) return;
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    TextOutA(dc, x, rect.top + kItemPadding / 2, item.text.c_str(), static_cast<int>(item.text.size()));
}

LRESULT OnPaint(HWND tab) {
    return PaintRows(
        tab,
        [&](HDC dc, const RECT& client) {
            // The order of drawing matters: the body first, then the items, then the arrows over
            // whatever item runs beneath them.
            RECT body{0, StripHeight(tab), client.right, client.bottom};
            DrawEdge(dc, &body, EDGE_RAISED, BF_RECT);
            for (int i = 0; i < Count(tab); ++i) PaintItem(tab, dc, i);
            if (!HasArrows(tab)) return;
            DrawArrowButton(dc, ArrowRect(tab, false), ArrowDirection::Left, false, StateOfTab(tab)->firstShown > 0);
            DrawArrowButton(dc, ArrowRect(tab, true), ArrowDirection::Right, false);
        },
        COLOR_3DFACE);
}

// Relies on TabControlProc having checked that the state exists. Unknown messages in the tab range
// answer 0 and do not reach DefWindowProcA.
LRESULT TabMessage(HWND tab, UINT message, WPARAM wParam, LPARAM lParam) {
    TabState* state = StateOfTab(tab);
    switch (message) {
    case TCM_GETITEMCOUNT: return Count(tab);
    case TCM_INSERTITEMA: return Insert(tab, wParam, Arg<TCITEMA>(lParam));
    case TCM_DELETEITEM: return Delete(tab, wParam);
    case TCM_DELETEALLITEMS: return DeleteAll(tab);
    case TCM_GETITEMA:
        if (!Valid(tab, wParam) || lParam == 0) return FALSE;
        CopyOut(tab, ItemOf(tab, wParam), *Arg<TCITEMA>(lParam));
        return TRUE;
    case TCM_SETITEMA:
        if (!Valid(tab, wParam) || lParam == 0) return FALSE;
        CopyIn(tab, ItemOf(tab, wParam), *Arg<TCITEMA>(lParam));
        Changed(tab);
        return TRUE;
    case TCM_GETCURSEL: return state->selected;
    case TCM_SETCURSEL: return SetCurrent(tab, wParam);
    // ItemRect checks the index itself, so a bad index or an item without a page answers FALSE and
    // leaves the rectangle untouched.
    case TCM_GETITEMRECT: return lParam != 0 && ItemRect(tab, static_cast<int>(wParam), Arg<RECT>(lParam));
    case TCM_HITTEST: return HitTest(tab, Arg<TCHITTESTINFO>(lParam));
    case TCM_ADJUSTRECT: return AdjustRect(tab, wParam, Arg<RECT>(lParam));
    case TCM_SETITEMEXTRA: return SetExtra(tab, wParam);
    case TCM_GETROWCOUNT: return 1;
    case TCM_SETIMAGELIST: return SwapImageList(tab, &state->images, 1, 0, lParam);
    case TCM_GETIMAGELIST: return reinterpret_cast<LRESULT>(state->images);
    case QXTCM_SETSTYLES: return SetStyles(tab, lParam);
    case QXTCM_GETTABFLAGS: return state->tabFlags;
    }
    return 0;
}

}  // namespace

LRESULT CALLBACK TabControlProc(HWND tab, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    if (HandleCommonMessage<TabState>(tab, message, wParam, &answer)) return answer;
    // Without a state object there are no items to work on, and everything below dereferences it,
    // so such messages get the default handling.
    if (StateOfTab(tab) == nullptr) return DefWindowProcA(tab, message, wParam, lParam);
    // The two run-time messages are compared by name in addition to the 0x100 numbers starting at
    // TCM_FIRST.
    if ((message >= TCM_FIRST && message < TCM_FIRST + 0x100) || message == QXTCM_SETSTYLES || message == QXTCM_GETTABFLAGS)
        return TabMessage(tab, message, wParam, lParam);
    switch (message) {
    case WM_LBUTTONDOWN: return OnButtonDown(tab, lParam);
    // Sent for a release anywhere in the window, with no hit test; the selection was already
    // handled on the press.
    case WM_LBUTTONUP: {
        NMHDR header{};
        SendNotify(tab, NM_CLICK, &header);
        return 0;
    }
    case WM_KEYDOWN: return OnKeyDown(tab, wParam);
    // Asks a dialog to leave the arrow keys to the control, as OnKeyDown uses them to move the
    // selection.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_PAINT: return OnPaint(tab);
    }
    return DefWindowProcA(tab, message, wParam, lParam);
}

}  // namespace qxwin
