// "ListBox": a list of texts (or item data only, for owner-drawn lists without LBS_HASSTRINGS)
// with one selection or, with LBS_MULTIPLESEL/LBS_EXTENDEDSEL, many. Sorted lists insert in
// case-blind order. Setting the selection by message tells nobody; a person's choice sends
// LBN_SELCHANGE (and a double click LBN_DBLCLK) to the parent with LBS_NOTIFY only. It paints
// its entries, or has its parent draw them when owner-drawn.
#include "platform/win32/list_box_control.h"

#include <cstring>

#include "platform/win32/control_support.h"

namespace qxwin {
namespace {

// The state of one list window. A single-selection list keeps its choice in `current` alone, a
// multiple-selection one in each item's `selected` flag, so code that serves both kinds has to ask
// IsMultiple first.
struct ListBoxState : ControlState {
    ItemList items;
    int current = LB_ERR;  // the selection of a single-selection list; the caret of a multiple one
    // The index of the item in the first row; painting, ItemRect and ItemAt all count rows from
    // it.
    int top = 0;
    int extent = 0;
};

bool IsMultiple(HWND list) { return (StyleOf(list) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
// A list its parent does not draw has strings whatever LBS_HASSTRINGS says. The answer decides
// whether the lParam of an added item is read as a text or stored as item data.
bool HasStrings(HWND list) {
    DWORD style = StyleOf(list);
    return !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (style & LBS_HASSTRINGS);
}

ItemList& ItemsOf(HWND list) { return StateOf<ListBoxState>(list)->items; }

LRESULT Add(HWND list, int index, LPARAM lParam, bool sorted) {
    // A null text adds an empty entry.
    std::string text = HasStrings(list) && lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "";
    ULONG_PTR data = HasStrings(list) ? 0 : static_cast<ULONG_PTR>(lParam);
    ListBoxState* state = StateOf<ListBoxState>(list);
    // Without strings there is nothing to sort by, so the given index is used even when sorting
    // was asked for.
    int added = sorted && HasStrings(list) ? state->items.InsertSorted(text, data) : state->items.Insert(index, text, data);
    // Keeps `current` on the same item: when it is 2, adding at 1 or 2 makes it 3, while adding at
    // 3 leaves it.
    if (state->current != LB_ERR && state->current >= added) ++state->current;
    InvalidateRect(list, nullptr, TRUE);
    return added;
}

void SendDeleteItem(HWND list, int index) {
    // By the rule of HasStrings a list without strings is owner-drawn, so this returns for just
    // the lists that are not owner-drawn.
    if (HasStrings(list) && !(StyleOf(list) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) return;
    DELETEITEMSTRUCT deleted{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(list)), static_cast<UINT>(index), list,
                             ItemsOf(list)[static_cast<WPARAM>(index)].data};
    SendMessageA(GetParent(list), WM_DELETEITEM, deleted.CtlID, reinterpret_cast<LPARAM>(&deleted));
}

LRESULT Delete(HWND list, WPARAM index) {
    ListBoxState* state = StateOf<ListBoxState>(list);
    if (!state->items.Valid(index)) return LB_ERR;
    int at = static_cast<int>(index);
    // Sent before the item is erased, because the message carries the item's index and data.
    SendDeleteItem(list, at);
    state->items.Erase(at);
    // With item 3 current, deleting 3 leaves none current, deleting 1 makes it 2, and deleting 5
    // changes nothing.
    if (state->current == at) state->current = LB_ERR;
    else if (state->current > at) --state->current;
    InvalidateRect(list, nullptr, TRUE);
    return state->items.Count();
}

// Goes through Delete for each item, so that an owner-drawn list's parent hears of every one.
// Starting from the last, no remaining item changes its index on the way.
void Reset(HWND list) {
    while (ItemsOf(list).Count() > 0) Delete(list, static_cast<WPARAM>(ItemsOf(list).Count() - 1));
    StateOf<ListBoxState>(list)->top = 0;
}

LRESULT SetCurrent(HWND list, WPARAM index) {
    ListBoxState* state = StateOf<ListBoxState>(list);
    if (IsMultiple(list)) return LB_ERR;
    // An invalid index clears the selection, and the answer is then LB_ERR.
    state->current = state->items.Valid(index) ? static_cast<int>(index) : LB_ERR;
    InvalidateRect(list, nullptr, TRUE);
    return state->current;
}

// Index -1 means every item and leaves the caret where it was; a single index also moves the caret
// there. A single-selection list answers LB_ERR.
LRESULT SetSelected(HWND list, WPARAM select, LPARAM index) {
    ItemList& items = ItemsOf(list);
    if (!IsMultiple(list) || (index != -1 && !items.Valid(static_cast<WPARAM>(index)))) return LB_ERR;
    for (int i = 0; i < items.Count(); ++i)
        if (index == -1 || i == index) items[static_cast<WPARAM>(i)].selected = select != 0;
    if (index != -1) StateOf<ListBoxState>(list)->current = static_cast<int>(index);
    InvalidateRect(list, nullptr, TRUE);
    return LB_OKAY;
}

LRESULT IsSelected(HWND list, WPARAM index) {
    ListBoxState* state = StateOf<ListBoxState>(list);
    if (!state->items.Valid(index)) return LB_ERR;
    // The comparison gives 1 or 0, so LB_ERR stays distinct as the answer for a bad index.
    return IsMultiple(list) ? state->items[index].selected : static_cast<int>(index) == state->current;
}

std::vector<int> SelectedIndexes(HWND list) {
    std::vector<int> selected;
    ItemList& items = ItemsOf(list);
    for (int i = 0; i < items.Count(); ++i)
        if (items[static_cast<WPARAM>(i)].selected) selected.push_back(i);
    return selected;
}

LRESULT CopySelected(HWND list, WPARAM capacity, LPARAM buffer) {
    if (!IsMultiple(list)) return LB_ERR;
    std::vector<int> selected = SelectedIndexes(list);
    // With five items selected and room for three, the first three indexes are copied in list
    // order and the answer is 3.
    size_t copied = std::min(selected.size(), static_cast<size_t>(capacity));
    if (buffer != 0) std::memcpy(reinterpret_cast<int*>(buffer), selected.data(), copied * sizeof(int));
    return static_cast<LRESULT>(copied);
}

LRESULT Find(HWND list, WPARAM after, LPARAM text, bool exact) {
    if (text == 0) return LB_ERR;
    return ItemsOf(list).Find(static_cast<int>(after), reinterpret_cast<LPCSTR>(text), exact);
}

LRESULT SelectString(HWND list, WPARAM after, LPARAM text) {
    LRESULT found = Find(list, after, text, false);
    if (found == LB_ERR) return LB_ERR;
    // SetSelected answers LB_OKAY rather than an index, so the found index is returned in its
    // place. The items selected before stay selected here, while SetCurrent replaces the
    // selection.
    if (IsMultiple(list)) return SetSelected(list, TRUE, found) == LB_ERR ? LB_ERR : found;
    return SetCurrent(list, static_cast<WPARAM>(found));
}

LRESULT ItemData(HWND list, WPARAM index) {
    return ItemsOf(list).Valid(index) ? static_cast<LRESULT>(ItemsOf(list)[index].data) : LB_ERR;
}

// A list without strings answers LB_GETTEXT with the item data.
LRESULT CopyData(HWND list, WPARAM index, LPARAM buffer) {
    if (!ItemsOf(list).Valid(index) || buffer == 0) return LB_ERR;
    // Copies the raw value, not a text: the buffer needs sizeof(ULONG_PTR) bytes, the length
    // LB_GETTEXTLEN gives for such a list, and gets no terminator.
    std::memcpy(reinterpret_cast<void*>(buffer), &ItemsOf(list)[index].data, sizeof(ULONG_PTR));
    return static_cast<LRESULT>(sizeof(ULONG_PTR));
}

LRESULT SetItemData(HWND list, WPARAM index, LPARAM data) {
    if (!ItemsOf(list).Valid(index)) return LB_ERR;
    ItemsOf(list)[index].data = static_cast<ULONG_PTR>(data);
    return TRUE;
}

LRESULT SetTop(HWND list, WPARAM index) {
    if (!ItemsOf(list).Valid(index)) return LB_ERR;
    StateOf<ListBoxState>(list)->top = static_cast<int>(index);
    return LB_OKAY;
}

// The item's row in the client area (rows from the top item down); LB_ERR for no item.
LRESULT ItemRect(HWND list, WPARAM index, LPARAM rect) {
    if (!ItemsOf(list).Valid(index) || rect == 0) return LB_ERR;
    RECT client{};
    GetClientRect(list, &client);
    const int height = std::max(1, ItemHeight(list));
    // With top item 4 and rows 16 high, item 6 lies from 32 to 48; an item before the top one gets
    // a negative position.
    const int top = (static_cast<int>(index) - StateOf<ListBoxState>(list)->top) * height;
    *reinterpret_cast<RECT*>(rect) = RECT{client.left, top, client.right, top + height};
    return LB_OKAY;
}

int ItemAt(HWND list, LPARAM point) {
    // The inverse of ItemRect: with top item 4 and rows 16 high, y = 35 gives 4 + 2 = 6. The lower
    // bound of 1 keeps a zero height from dividing.
    int index = StateOf<ListBoxState>(list)->top + GET_Y_LPARAM(point) / std::max(1, ItemHeight(list));
    return index < ItemsOf(list).Count() ? index : LB_ERR;
}

// A click toggles an entry of a multiple-selection list; in an extended-selection list it
// chooses that entry alone unless Ctrl is held.
void Choose(HWND list, int index) {
    // A click below the last entry leaves the selection as it is and sends nothing.
    if (index == LB_ERR) return;
    // GetKeyState is negative while the key is down, so this holds while Ctrl is up.
    const bool alone = (StyleOf(list) & LBS_EXTENDEDSEL) != 0 && GetKeyState(VK_CONTROL) >= 0;
    if (alone) SetSelected(list, FALSE, -1);
    // An entry chosen alone ends up selected even if it was selected before; otherwise its flag is
    // turned over.
    if (IsMultiple(list)) SetSelected(list, alone || !ItemsOf(list)[static_cast<WPARAM>(index)].selected, index);
    else SetCurrent(list, static_cast<WPARAM>(index));
    // Sent after the change, so a parent that asks for the selection gets the new one. Choosing
    // the current entry again sends it too.
    if (StyleOf(list) & LBS_NOTIFY) NotifyParent(list, LBN_SELCHANGE);
}

LRESULT OnKeyDown(HWND list, WPARAM key) {
    int current = StateOf<ListBoxState>(list)->current;
    int count = ItemsOf(list).Count();
    if (count == 0 || (key != VK_UP && key != VK_DOWN)) return 0;
    // With nothing current (-1) either arrow goes to item 0. At either end `next` equals
    // `current`, so the parent hears nothing.
    int next = key == VK_UP ? std::max(0, current - 1) : std::min(count - 1, current + 1);
    // An arrow acts as a click on the entry it reaches, so in an LBS_MULTIPLESEL list it turns
    // that entry over.
    if (next != current) Choose(list, next);
    return 0;
}

LRESULT OnDoubleClick(HWND list, LPARAM point) {
    // Chooses nothing itself: the first press of the double click came as WM_LBUTTONDOWN and did
    // that.
    if (ItemAt(list, point) != LB_ERR && (StyleOf(list) & LBS_NOTIFY)) NotifyParent(list, LBN_DBLCLK);
    return 0;
}

// Unlike IsSelected this does not check the index, so callers must pass a valid one.
bool IsSelectedEntry(HWND list, int index) {
    return IsMultiple(list) ? ItemsOf(list)[static_cast<WPARAM>(index)].selected : index == StateOf<ListBoxState>(list)->current;
}

// An owner-drawn entry: its parent draws it in its row.
void SendDrawEntry(HWND list, HDC dc, int index, const RECT& row) {
    UINT state = IsSelectedEntry(list, index) ? ODS_SELECTED : 0;
    if (!IsWindowEnabled(list)) state |= ODS_DISABLED;
    DRAWITEMSTRUCT draw{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(list)), static_cast<UINT>(index), ODA_DRAWENTIRE, state, list, dc,
                        row, ItemsOf(list)[static_cast<WPARAM>(index)].data};
    // SendMessageA returns once the parent has handled it, so the local structure and the device
    // context last long enough.
    SendMessageA(GetParent(list), WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
}

// The entries from the top one down, a row each, on the brush the parent gives lists and in
// the text colour it sets, the selected ones on the highlight; tabs go to the next stop with
// LBS_USETABSTOPS. An owner-drawn list's parent draws each row.
LRESULT OnPaint(HWND list) {
    return PaintOnParentBrush(list, WM_CTLCOLORLISTBOX, [list](HDC dc, const RECT& client, HBRUSH) {
        ListBoxState* state = StateOf<ListBoxState>(list);
        const DWORD style = StyleOf(list);
        const int height = std::max(1, ItemHeight(list));
        const UINT format = DT_SINGLELINE | DT_NOPREFIX | ((style & LBS_USETABSTOPS) != 0 ? DT_EXPANDTABS : 0);
        // Read before the loop, since the rows change the colour and unselected ones need the
        // parent's back.
        const COLORREF textColour = GetTextColor(dc);
        // A last row that fits only in part is drawn too: a client area 100 high with rows of 16
        // shows up to seven, the last starting at 96. The height of at least 1 makes sure that y
        // advances.
        for (int index = state->top, y = client.top; index < state->items.Count() && y < client.bottom; ++index, y += height) {
            RECT row{client.left, y, client.right, y + height};
            if ((style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0) {
                // The parent draws the whole row, highlight included, going by ODS_SELECTED.
                SendDrawEntry(list, dc, index, row);
                continue;
            }
            const bool selected = IsSelectedEntry(list, index);
            if (selected) FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColour);
            const std::string& text = state->items[static_cast<WPARAM>(index)].text;
            // Moved in after the fill, so the highlight still covers the full width.
            row.left += 2;
            DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &row, format);
        }
    });
}

}  // namespace

bool UserChooseListItem(HWND list, int index) {
    // The state has to be tested first, because ItemsOf goes through it without a check.
    if (StateOf<ListBoxState>(list) == nullptr || !ItemsOf(list).Valid(static_cast<WPARAM>(index))) return false;
    Choose(list, index);
    return true;
}

LRESULT CALLBACK ListBoxProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    // Emptied ahead of the common handling, while the state is there, so that an owner-drawn
    // list's parent still gets WM_DELETEITEM for the items left.
    if (message == WM_NCDESTROY && StateOf<ListBoxState>(list) != nullptr) Reset(list);
    if (HandleCommonMessage<ListBoxState>(list, message, wParam, &answer)) return answer;
    ListBoxState* state = StateOf<ListBoxState>(list);
    switch (message) {
    case LB_ADDSTRING: return Add(list, -1, lParam, (StyleOf(list) & LBS_SORT) != 0);
    case LB_INSERTSTRING:
        // The index is compared as signed, so -1 passes, as does the count itself, the place after
        // the last item. LBS_SORT is not applied here.
        return static_cast<int>(wParam) > state->items.Count() ? LB_ERR : Add(list, static_cast<int>(wParam), lParam, false);
    case LB_DELETESTRING: return Delete(list, wParam);
    case LB_RESETCONTENT: Reset(list); return 0;
    case LB_GETCOUNT: return state->items.Count();
    case LB_GETTEXT:
        return HasStrings(list) ? state->items.CopyText(wParam, lParam) : CopyData(list, wParam, lParam);
    case LB_GETTEXTLEN: return HasStrings(list) ? state->items.TextLength(wParam) : static_cast<LRESULT>(sizeof(ULONG_PTR));
    case LB_SETCURSEL: return SetCurrent(list, wParam);
    case LB_GETCURSEL: return state->current;
    case LB_SETSEL: return SetSelected(list, wParam, lParam);
    case LB_GETSEL: return IsSelected(list, wParam);
    case LB_GETSELCOUNT: return IsMultiple(list) ? static_cast<LRESULT>(SelectedIndexes(list).size()) : LB_ERR;
    case LB_GETSELITEMS: return CopySelected(list, wParam, lParam);
    case LB_FINDSTRING: return Find(list, wParam, lParam, false);
    case LB_FINDSTRINGEXACT: return Find(list, wParam, lParam, true);
    case LB_SELECTSTRING: return SelectString(list, wParam, lParam);
    case LB_GETITEMDATA: return ItemData(list, wParam);
    case LB_SETITEMDATA: return SetItemData(list, wParam, lParam);
    case LB_SETTOPINDEX: return SetTop(list, wParam);
    case LB_GETTOPINDEX: return state->top;
    case LB_GETITEMRECT: return ItemRect(list, wParam, lParam);
    case LB_SETHORIZONTALEXTENT: state->extent = static_cast<int>(wParam); return 0;
    case LB_GETHORIZONTALEXTENT: return state->extent;
    // The focus is taken even when the click hits no entry.
    case WM_LBUTTONDOWN: SetFocus(list); Choose(list, ItemAt(list, lParam)); return 0;
    case WM_LBUTTONDBLCLK: return OnDoubleClick(list, lParam);
    case WM_KEYDOWN: return OnKeyDown(list, wParam);
    // Asks a dialog to leave the arrow keys to the list, as OnKeyDown needs them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT: return OnPaint(list);
    }
    return DefWindowProcA(list, message, wParam, lParam);
}

}  // namespace qxwin
